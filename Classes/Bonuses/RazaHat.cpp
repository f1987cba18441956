/*
 * One touch posts the claim; on success the prize for the event kind read in onEnter() is added to
 * the balance, a matching timeline plays, and the hat sends off the chips and removes itself.
 */
#include "Classes/Bonuses/RazaHat.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Rules/LobbyRewards.h"

namespace vorpa {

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
    // Disabled before the request goes out, so a second touch can't claim twice.
    button->setEnabled(false);
    hatPosition = button->worldBounds().center();
    post("receive", {{"kind", "raza_hat"}});
}

void RazaHat::requestSuccess() {
    hatPrize = rules::razaHatPrize(hatEventKind);
    GameInfo::setBalance(GameInfo::getBalance() + hatPrize);
    // A kind that has no prize has nothing to show either.
    if (hatPrize == 0) return animationEnded();
    // Whole thousands name the timeline: a prize of 5,000 would play collect_5k.
    playTimeline(fmt::format("collect_{}k", hatPrize / 1000), [this] { animationEnded(); });
}

void RazaHat::animationEnded() {
    CollectChipEffect::start(hatPrize, hatPosition);
    removeAllChildren();
    removeFromParent();
}

}  // namespace vorpa
