/*
 * Claims the reward of a lobby coin from the server and then plays out the payment. A touch posts
 * the request, success picks the amount from the event kind read on entry, and the end of the
 * animation adds it to the balance.
 */
#include "Classes/Lobby/LobbyChip.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Rules/LobbyRewards.h"

namespace vorpa {
namespace {

constexpr float kScale = 0.8f;

}  // namespace

Handler LobbyChip::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchChip", &LobbyChip::touchChip);
}

void LobbyChip::onNodeLoaded() {
    setScale(kScale);
}

void LobbyChip::onEnter() {
    NetworkLayer::onEnter();
    _eventKind = GameInfo::geti("lobby_chip_event");
}

void LobbyChip::touchChip(Node* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || !button->isEnabled()) return;
    playButtonSound();
    // Disabled before the request goes out, so that a second tap cannot claim again.
    button->setEnabled(false);
    _chipPosition = button->parent()->toWorld(button->position());
    _collecting = true;
    post("receive", {{"kind", "lobby_chip"}});
}

void LobbyChip::requestSuccess() {
    _rewardAmount = rules::lobbyChipReward(_eventKind);
    if (_rewardAmount == 0) return vanish();
    // The amount picks the timeline: 5000 plays "collect_5k".
    playTimeline(fmt::format("collect_{}k", _rewardAmount / 1000), [this] { animationEnded(); });
}

void LobbyChip::requestFailed() {
    playTimeline("basic");
    _collecting = false;
}

void LobbyChip::animationEnded() {
    CollectChipEffect::start(_rewardAmount, _chipPosition);
    GameInfo::setBalance(GameInfo::getBalance() + _rewardAmount);
    vanish();
}

void LobbyChip::vanish() {
    // With the event still set, the lobby would drop another coin on its next entry.
    GameInfo::set("lobby_chip_event", 0);
    removeFromParent();
}

}  // namespace vorpa
