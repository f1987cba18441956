#include "Classes/Bonuses/RazaHat.h"

#include <array>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

struct HatPrize {
    const char* timeline;
    Chips chips;
};

/// By the lobby's "raza_hat_event", from 1.
constexpr std::array<HatPrize, 4> kPrizes{{
    {"collect_25k", 25'000},
    {"collect_10k", 10'000},
    {"collect_3k", 3'000},
    {"collect_1k", 1'000},
}};

}  // namespace

Handler RazaHat::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchHat", &RazaHat::touchHat);
}

void RazaHat::onEnter() {
    NetworkLayer::onEnter();
    hatEventKind = GameInfo::geti("raza_hat_event");
}

void RazaHat::touchHat(Node* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || !button->isEnabled()) return;
    playButtonSound();
    button->setEnabled(false);
    hatPosition = button->worldBounds().center();
    post("receive", {{"kind", "raza_hat"}});
}

void RazaHat::requestSuccess() {
    // A kind that has no prize has nothing to show either.
    if (hatEventKind < 1 || hatEventKind > static_cast<int>(kPrizes.size())) return animationEnded();
    const HatPrize& prize = kPrizes[hatEventKind - 1];
    hatPrize = prize.chips;
    playTimeline(prize.timeline, [this] { animationEnded(); });
}

void RazaHat::animationEnded() {
    CollectChipEffect::start(hatPrize, hatPosition);
    removeAllChildren();
    removeFromParent();
}

}  // namespace vorpa
