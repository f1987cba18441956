/*
 * Slides from one machine's room to the next and keeps one of them live. A step changes the
 * current kind, builds the arriving room from it and moves both rooms side by side; the end of the
 * leaving room's action then removes it and starts the listener, jackpot and touches of the one
 * that stays. Arrows and seats are locked in between.
 */
#include "Classes/Rooms/SlotLobbyScene.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Rooms/SlotLobby.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

constexpr int kSlideTag = 9999;
constexpr Seconds kSlideTime = 1.0;
constexpr float kRoomWidth = 1136;
constexpr int kRoomZOrder = -1;

/// The neighbour of `kind` in `direction` that is not coming soon; `kind` itself after a whole turn without one.
SlotKind neighbourOf(SlotKind kind, int direction) {
    int next = toInt(kind);
    for (int visited = 0; visited < kMachineCount; ++visited) {
        // Adding the count keeps the remainder from going negative: with 10 machines, a step left
        // from 0 gives (0 - 1 + 10) % 10 = 9, where -1 % 10 would be -1.
        next = (next + direction + kMachineCount) % kMachineCount;
        const auto candidate = static_cast<SlotKind>(next);
        if (lobbyStateOf(candidate) != rules::LobbyState::ComingSoon) return candidate;
    }
    return kind;
}

}  // namespace

bool SlotLobbyScene::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_leftBtn", _leftBtn)("_rightBtn", _rightBtn);
}

Handler SlotLobbyScene::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchLeft", &SlotLobbyScene::touchLeft)("touchRight",
                                                                              &SlotLobbyScene::touchRight);
}

void SlotLobbyScene::onEnter() {
    NetworkLayer::onEnter();
    GameInfo::getInstance().inSlotLobby = true;
    // Entering again with a room in place keeps that room and its listener instead of adding a
    // second one.
    if (_firstRoom) return;
    _firstRoom = addChild(SlotLobby::createScene(), kRoomZOrder);
    if (!_firstRoom) return;
    _firstRoom->initEventListener();
    _firstRoom->setJackpotLabel();
}

void SlotLobbyScene::onExit() {
    GameInfo::getInstance().inSlotLobby = false;
    NetworkLayer::onExit();
}

// A filled _secondRoom is the arrival, because removePrevLobbyScene moves the room that stays back
// into _firstRoom.
SlotLobby* SlotLobbyScene::room() const {
    return _secondRoom ? _secondRoom : _firstRoom;
}

void SlotLobbyScene::step(int direction) {
    SlotLobby* leaving = room();
    if (isSliding() || !leaving) return;
    setArrowsEnabled(false);
    playButtonSound();

    GameInfo& info = GameInfo::getInstance();
    // Must come before the room is created, since the room takes its kind from here on entering.
    info.currentSlotKind = neighbourOf(info.currentSlotKind, direction);
    const Ref<SlotLobby> arriving = SlotLobby::createScene();
    if (!arriving) return setArrowsEnabled(true);
    // A step right starts the new room at x = 1136 and sends the old one to -1136; a step left
    // mirrors this. Equal times keep the two edges together.
    arriving->setPosition({direction * kRoomWidth, 0});
    addChild(arriving, kRoomZOrder);
    arriving->setSlotTouchEnabled(false);
    (_firstRoom ? _secondRoom : _firstRoom) = arriving.get();

    // The old room's figure and timer stop at once, while its listener stays until the slide ends.
    // The new room has none yet, so a finished download is answered by one room.
    leaving->removeJackpotLabel();
    leaving->setSlotTouchEnabled(false);
    leaving->stopSceneAnimation();
    leaving->run(act::sequence({act::moveTo(kSlideTime, {-direction * kRoomWidth, 0}),
                                act::call([this, leaving] { removePrevLobbyScene(leaving); })}),
                 kSlideTag);
    arriving->run(act::moveTo(kSlideTime, {0, 0}), kSlideTag);
}

// Runs as the last action of the leaving room. The listener is cleared before the room is taken
// out, so no event can call into it afterwards.
void SlotLobbyScene::removePrevLobbyScene(SlotLobby* leaving) {
    leaving->removeEventListener();
    leaving->removeFromParent();
    (_firstRoom == leaving ? _firstRoom : _secondRoom) = nullptr;
    // The room that stays is in the other holder; keep it in the first one.
    if (!_firstRoom) std::swap(_firstRoom, _secondRoom);
    _firstRoom->initEventListener();
    _firstRoom->setJackpotLabel();
    _firstRoom->setSlotTouchEnabled(true);
    setArrowsEnabled(true);
}

void SlotLobbyScene::setArrowsEnabled(bool enabled) {
    for (Button* arrow : {_leftBtn.get(), _rightBtn.get()}) {
        if (arrow) arrow->setEnabled(enabled);
    }
}

}  // namespace vorpa
