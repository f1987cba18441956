/*
 * Runs the lobby's row of machine tiles: it places them by state, turns taps into game requests
 * and moves the scroll view around the row. Two orders are in use: `_machines` and `_buttons` go
 * by fixed lobby position, `_slotPositions` and `_orderedSlots` by place in the row. `onEnter`
 * sorts the tiles before it scrolls to the current machine, because every search for a slot reads
 * the sorted row. From then until `onExit`, `GameInfo` holds the layer for `live()` to find.
 */
#include "Classes/Lobby/SlotScrollLayer.h"

#include <algorithm>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Lobby/DownloadSlot.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ScrollView.h"

namespace vorpa {
namespace {

using rules::LobbyState;

constexpr int kBadgeHolderTag = 99;
constexpr int kJackpotAnimationTag = 98;

/// Where on the screen a tile that is scrolled to comes to rest.
constexpr float kRestingX = 420;
/// The row cannot scroll beyond this carousel slot.
constexpr int kLastScrollSlot = 21;
constexpr Seconds kScrollTime = 0.1;
// Must stay longer than `kScrollTime`: touches and bounce come back 0.05 s after the scroll has
// ended, not in the middle of it.
constexpr Seconds kScrollSettled = 0.15;
constexpr Seconds kJackpotTick = 1;

struct MemberNames {
    std::string_view tile;
    std::string_view button;
    std::string_view download;
};

/// By lobby position.
constexpr std::array<MemberNames, kMachineCount> kMemberNames{{
    {"DeverOrirozi", "_buttonVegas", ""},
    {"VeridaDerOdaver", "_buttonHansel", ""},
    {"DuduDodaVavo", "_buttonGems", "_downloadDuduDodaVavo"},
    {"ZezadivEze", "_buttonGlacial", "_downloadZezadivEze"},
    {"VevaZadada", "_buttonFrog", "_downloadVevaZadada"},
    {"DazariZuru", "_buttonRing", "_downloadDazariZuru"},
    {"VozuvIduvo", "_buttonRoyal", "_downloadVozuvIduvo"},
    {"VadozOrave", "_buttonLucky", "_downloadVadozOrave"},
    {"VevurAzedo", "_buttonFever", "_downloadVevurAzedo"},
    {"Ridide", "_buttonCircus", "_downloadCircus"},
    {"VevidoDezuzar", "_buttonLovely", "_downloadVevidoDezuzar"},
    {"Vuviroraduz", "_buttonGun", "_downloadVuviroraduz"},
    {"DidIrived", "_buttonVip", "_downloadDidIrived"},
    {"VodudeReriduro", "_buttonPumkins", "_downloadVodudeReriduro"},
    {"DovedUrudOdoda", "_buttonDovedUrudOdoda", "_downloadDovedUrudOdoda"},
    {"ZurazivudUdErorori", "_buttonZurazivudUdErorori", "_downloadZurazivudUdErorori"},
    {"Reravezud", "_buttonReravezud", "_downloadReravezud"},
    {"DoredeZave", "_buttonDoredeZave", "_downloadDoredeZave"},
    {"VorpaHitStars", "_buttonVorpaHitStars", "_downloadVorpaHitStars"},
    {"DuveroveruzOrera", "_buttonDuveroveruzOrera", "_downloadDuveroveruzOrera"},
    {"VadozOrave2", "_buttonVadozOrave2", "_downloadVadozOrave2"},
    {"ViridiReDazovir", "_buttonViridiReDazovir", "_downloadViridiReDazovir"},
    {"DazevazAdiviviv", "_buttonDazevazAdiviviv", "_downloadDazevazAdiviviv"},
}};

enum class Group { Marked, Plain, ComingSoon, None };

Group groupOf(LobbyState state) {
    switch (state) {
        case LobbyState::New:
        case LobbyState::Hot:
            return Group::Marked;
        case LobbyState::Plain:
            return Group::Plain;
        case LobbyState::ComingSoon:
            return Group::ComingSoon;
    }
    // A state outside the cases puts its tile in no group: `arrangeTiles` then leaves it where the
    // layout had it and gives it no carousel slot.
    return Group::None;
}

LobbyState stateAt(int position) {
    return lobbyStateOf(rules::machineAtLobbyPosition(position)->kind);
}

void showBadge(const Node& tile, LobbyState state) {
    // The children of the holder are tagged with the numeric value of a `LobbyState`, so the state
    // itself selects the badge.
    Node* holder = tile.childWithTag(kBadgeHolderTag);
    if (!holder) return;
    holder->setVisible(state != LobbyState::Plain);
    if (Node* badge = holder->childWithTag(static_cast<int>(state))) badge->setVisible(true);
}

}  // namespace

SlotScrollLayer* SlotScrollLayer::live() {
    // Casting null yields null, so there is no carousel before the first `onEnter` or after
    // `onExit`.
    return dynamic_cast<SlotScrollLayer*>(GameInfo::getInstance().slotScrollLayer);
}

bool SlotScrollLayer::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    for (int position = 0; position < kMachineCount; ++position) {
        const MemberNames& names = kMemberNames[position];
        Machine& machine = _machines[position];
        bind(names.tile, machine.tile)(names.button, _buttons[position])(names.download, machine.download);
    }
    // The jackpot wheel's button takes the extra entry at the end, behind those of the machines.
    return bind("VorpaJackpotWheel", _jackpotWheelTile)("_buttonVorpaJackpot", _buttons.back()) ||
           _jackpotLabels.bind(name, node);
}

Handler SlotScrollLayer::onResolveControlSelector(Node*, std::string_view name) {
    // The selector resolves to a method with an empty body; taps are handled in `onTouchEnded`.
    return HandlerBinder{this, name}("touchGame:", &SlotScrollLayer::touchGame);
}

void SlotScrollLayer::onNodeLoaded() {
    listenToTouches(TouchMode::PassOn);
    _jackpotLabels.setUp();
    every("slotScrollLayerUpdate", kJackpotTick, [this] { _jackpotLabels.update(); });
}

void SlotScrollLayer::onEnter() {
    arrangeTiles();
    recheckDownloadBadges();
    scrollToLastMachine();
    // A live button would keep the finger from dragging the row.
    for (Button* button : _buttons) {
        if (button) button->setEnabled(false);
    }
    GameInfo::getInstance().slotScrollLayer = this;
}

void SlotScrollLayer::onExit() {
    GameInfo::getInstance().slotScrollLayer = nullptr;
    _jackpotLabels.keepShown();
}

// The first pass saves all the layout's positions before the second moves a tile, since a moved
// tile no longer tells where its place was. The second deals those places out group by group,
// keeping lobby order within a group. States Plain, New, ComingSoon, Plain at positions 0 to 3 put
// the tiles in the order 1, 0, 3, 2.
void SlotScrollLayer::arrangeTiles() {
    for (int position = 0; position < kMachineCount; ++position) {
        const Node* tile = _machines[position].tile;
        if (!tile) continue;
        const LobbyState state = stateAt(position);
        _slotPositions[position] = tile->position();
        showBadge(*tile, state);
        // If several tiles are New, the one at the highest lobby position is kept.
        if (state == LobbyState::New) GameInfo::set("new_slot_tag", tile->tag());
        if (state == LobbyState::ComingSoon) ++_comingSoonCount;
    }

    int slot = 0;
    for (const Group group : {Group::Marked, Group::Plain, Group::ComingSoon}) {
        for (int position = 0; position < kMachineCount; ++position) {
            Node* tile = _machines[position].tile;
            if (!tile || groupOf(stateAt(position)) != group) continue;
            tile->setPosition(_slotPositions[slot]);
            _orderedSlots[slot++] = tile;
        }
    }
}

/// An outdated package shows no badge, except on the last machine; a tap fetches the new one all the same.
void SlotScrollLayer::recheckDownloadBadges() {
    for (const Machine& machine : _machines) {
        if (machine.download && machine.download->tag() != toInt(SlotKind::DazevazAdiviviv)) {
            machine.download->checkDownload();
        }
    }
}

void SlotScrollLayer::playJackpotEntrance() {
    Node* wheel = _jackpotWheelTile ? _jackpotWheelTile->childWithTag(kJackpotAnimationTag) : nullptr;
    if (wheel) wheel->playTimeline("jackpot_in");
}

// Taps.

Button* SlotScrollLayer::buttonAt(Vec2 location) const {
    // Goes by geometry alone, because `onEnter` has disabled the buttons.
    const auto hit = std::ranges::find_if(
        _buttons, [location](const Button* button) { return button && button->containsWorldPoint(location); });
    return hit != _buttons.end() ? hit->get() : nullptr;
}

bool SlotScrollLayer::onTouchBegan(const Touch& touch) {
    _touchedButton = buttonAt(touch.location);
    return true;
}

// A game starts only if the touch is a tap and ends on the button it began on. The "coming soon"
// message needs just the button under the end of the tap.
void SlotScrollLayer::onTouchEnded(const Touch& touch) {
    Button* button = isTap(touch) ? buttonAt(touch.location) : nullptr;
    if (!button) return;
    const auto kind = static_cast<SlotKind>(button->tag());
    // `isMachine` comes first because `lobbyStateOf` looks up a machine's entry, which a button
    // such as the jackpot wheel's need not have.
    if (isMachine(kind) && lobbyStateOf(kind) == LobbyState::ComingSoon) return isCommingSoonPopup();
    if (button == _touchedButton) dispatch(events::kLobbyTouchGame, button);
}

void SlotScrollLayer::isCommingSoonPopup() {
    showMessage("Coming Soon!\n");
}

// Scrolling.

std::optional<int> SlotScrollLayer::findSlot(SlotKind kind) const {
    for (int slot = 0; slot < kMachineCount; ++slot) {
        // Slots are filled from the left without gaps, so the first empty one ends the search. The
        // value after the loop is reached only when the row is full and `kind` is not in it.
        if (!_orderedSlots[slot]) return std::nullopt;
        if (_orderedSlots[slot]->tag() == toInt(kind)) return slot;
    }
    return kMachineCount;
}

int SlotScrollLayer::offsetOfSlot(int slot) const {
    // The row moves left to show tiles further right, so offsets fall as x grows: a tile at x 1000
    // gives 420 - 1000 = -580.
    return static_cast<int>(kRestingX - _slotPositions[slot].x);
}

int SlotScrollLayer::offsetToShowSlot(int slot) const {
    // The first slot needs no scrolling, and a kind without a slot has nowhere to scroll to. Slots
    // past the limit share its offset: slot 22 scrolls as far as slot 21.
    return slot == 0 || slot == kMachineCount ? kNoScroll : offsetOfSlot(std::min(slot, kLastScrollSlot));
}

int SlotScrollLayer::getCurrentPos() const {
    // An empty result becomes slot 0 and therefore `kNoScroll`.
    return offsetToShowSlot(findSlot(GameInfo::getInstance().currentSlotKind).value_or(0));
}

void SlotScrollLayer::scrollToLastMachine() {
    // The wheel is not among the ordered tiles, so its offset is a constant of its own.
    const bool fromWheel = GameInfo::getInstance().currentSlotKind == SlotKind::JackpotEntry;
    const int offset = fromWheel ? kJackpotWheelOffset : getCurrentPos();
    if (offset == kNoScroll || !scrollView()) return;
    scrollView()->setBounce(false);
    scrollTo(offset, "slotsScrollEnd");
    after(kScrollSettled, [this] { scrollView()->setBounce(true); });
}

void SlotScrollLayer::setSlotPos(SlotKind kind) {
    const std::optional<int> slot = findSlot(kind);
    if (!slot) return;
    const int offset = offsetToShowSlot(*slot);
    // Here `kNoScroll` means going back to the start of the row, whereas `scrollToLastMachine`
    // leaves the row alone.
    scrollTo(offset == kNoScroll ? 0 : offset, "scrollEnd");
}

SlotKind SlotScrollLayer::getNextIndex(SlotKind kind, bool forward) {
    const std::optional<int> found = findSlot(kind);
    if (!found) return kind;

    // Machines that are coming soon sort last, so the open ones fill the slots below this count.
    // With 20 of them, forward from slot 19 wraps to 0, and back from slot 0 wraps to 19.
    const int openCount = kMachineCount - _comingSoonCount;
    // The remainder turns `kMachineCount`, the answer for a kind not in a full row, into slot 0;
    // forward from there is slot 1.
    int slot = *found % kMachineCount + (forward ? 1 : -1);
    if (forward && slot >= openCount) slot = 0;
    if (slot < 0) slot = openCount - 1;
    // Wrapping backwards with no open machine still leaves -1, which must not be used as an index.
    if (slot < 0 || !_orderedSlots[slot]) return kind;

    scrollTo(offsetOfSlot(slot), "scrollEnd");
    return static_cast<SlotKind>(_orderedSlots[slot]->tag());
}

ScrollView* SlotScrollLayer::scrollView() const {
    // The layer sits in the content node of the scroll view, so the view is its grandparent.
    const Node* content = parent();
    return content ? dynamic_cast<ScrollView*>(content->parent()) : nullptr;
}

void SlotScrollLayer::scrollTo(int offset, std::string_view endKey) {
    ScrollView* view = scrollView();
    if (!view) return;
    // Keeps a finger from dragging the row while code moves it; the delayed call below gives
    // touches back.
    view->setTouchEnabled(false);
    view->setOffset({offset, 0}, kScrollTime);
    after(endKey, kScrollSettled, [view] { view->setTouchEnabled(true); });
}

}  // namespace vorpa
