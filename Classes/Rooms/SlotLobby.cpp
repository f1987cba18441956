/*
 * Runs the floor of one machine, from dressing the cabinets to opening a seat's record. Entering
 * fixes the machine kind, and the tier, records, pillar and seats all follow from it. The jackpot
 * figure and the download listener are started separately by the owner, which lets two rooms be on
 * screen while only one of them is live. A tap on a free seat goes through enterGame, which either
 * opens the record or starts a download; the finished download leads back into enterGame through
 * the seat number kept in GameInfo.
 */
#include "Classes/Rooms/SlotLobby.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Packages.h"
#include "Classes/Rooms/SlotLobbyInfoPopup.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/DownloadManager.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Director.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Platform/Files.h"
#include "Rules/Bets.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa {
namespace {

constexpr std::string_view kLayout = "res/MainUi/SlotLobby.lytb";
constexpr std::string_view kInfoLayout = "res/MainUi/SlotLobbyInfo.lytb";
constexpr std::string_view kSeatTaken = "Another player is on seat.\nPlease use another machine.";
constexpr std::array kSheets{"res/MainUi/LobbyEff.plist", "res/MainUi/LobbySlot-0.plist",
                             "res/MainUi/LobbySlot-1.plist", "res/LobbyPillar/LobbySlotPillar-0.plist",
                             "res/LobbyPillar/LobbySlotPillar-1.plist"};

constexpr std::string_view kJackpotTimer = "updateJackpotLabel";
constexpr Seconds kJackpotTick = 10;
constexpr Seconds kJackpotCount = 3;

/// How each cabinet stands to the player: turned left, facing, or turned right.
constexpr std::string_view kSeatSides = "LCRCCCLCRRRRCCCLLL";
// seatPlayers reads one letter for each seat, so a shorter string would be read past its end.
static_assert(kSeatSides.size() == SlotLobby::kSeatCount);

/// A room's progressive figure: where its pool is, how it is worked out and how it is dressed.
struct RoomJackpot {
    SlotKind machine;
    std::string_view sheet;  ///< a digit sheet, or for a text label its ".fnt"
    double (*amount)(double pool);
    float scale;
    float raise = 0;                 ///< for a digit sheet, from its place in the layout
    std::optional<Vec2> place = {};  ///< for a text label, in the room

    // The filled place is what selects the text label in showJackpotFigure; an entry without one
    // goes to the digit label of the layout.
    bool isText() const { return place.has_value(); }
};

// The two text labels are worked out in single precision, as their machines work out theirs.
// clang-format off
constexpr std::array kRoomJackpots{
    RoomJackpot{SlotKind::DovedUrudOdoda, "res/BMFont/night_jackpot_num",
                [](double pool) { return (pool * 0.49 + 187'500'000) * 0.99; }, 1.2f, -5},
    RoomJackpot{SlotKind::ZurazivudUdErorori, "res/BMFont/doroviz_jackpot_num_lobby",
                [](double pool) { return (pool + 16'000'000) * 0.99; }, 1.5f, -5},
    RoomJackpot{SlotKind::VezavizorOzozovev, "res/BMFont/reravezud_jackpot_num",
                [](double pool) { return (pool + 16'000'000) * 0.99; }, 1.2f, 5},
    RoomJackpot{SlotKind::DoredeZave, "res/BMFont/ziravo_zuvi_jackpot",
                [](double pool) { return pool * 0.74 + 8'000'000'000; }, 1.3f},
    RoomJackpot{SlotKind::VorpaHitStars, "VorpaHitStars/vorpa_hit_stars_jackpot",
                [](double pool) { return (pool + 16'000'000) * 0.99; }, 1.3f, 10},
    RoomJackpot{SlotKind::DuveroveruzOrera, "res/BMFont/night_jackpot_num",
                [](double pool) { return pool * 0.98 * 0.99; }, 1.3f, 5},
    RoomJackpot{SlotKind::ViridiReDazovir, "res/BMFont/dragon/font_df_payout.fnt",
                [](double pool) { return double{static_cast<float>(pool) * 0.98f * 0.65f}; }, 0.22f, 0, Vec2{593, 525}},
    RoomJackpot{SlotKind::DazevazAdiviviv, "res/BMFont/dovedez/font_vamp_machine.fnt",
                [](double pool) { return double{static_cast<float>(pool) * 0.5f * 0.8f}; }, 0.8f, 0, Vec2{568, 522}},
};
// clang-format on

const RoomJackpot* findRoomJackpot(SlotKind kind) {
    const auto found = std::ranges::find(kRoomJackpots, kind, &RoomJackpot::machine);
    return found == kRoomJackpots.end() ? nullptr : &*found;
}

/// A sheet in a package that is not installed yet is taken from the lobby's copy, which has the same name.
std::string digitSheet(std::string_view sheet) {
    const std::string path = fmt::format("{}.plist", sheet);
    if (path.starts_with("res/") || files().exists(path)) return path;
    // Only the first directory is dropped: "VorpaHitStars/vorpa_hit_stars_jackpot" becomes
    // "res/BMFont/vorpa_hit_stars_jackpot.plist".
    return fmt::format("res/BMFont/{}", path.substr(path.find('/') + 1));
}

// Gives the part after the last slash, "night_jackpot_num" for "res/BMFont/night_jackpot_num".
// Without a slash, npos + 1 wraps to 0 and the whole name is returned.
std::string_view framePrefixOf(std::string_view sheet) {
    return sheet.substr(sheet.rfind('/') + 1);
}

}  // namespace

Ref<SlotLobby> SlotLobby::createScene() {
    return readLayout<SlotLobby>(kLayout);
}

bool SlotLobby::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_pillarNode", _pillarNode)("_slotBtnNode", _slotBtnNode)("_chairNode", _chairNode)(
        "_pillarImg", _pillarImg)("_jackpotMoneyLabel", _jackpotMoneyLabel);
}

Handler SlotLobby::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchSlot", &SlotLobby::touchSlot);
}

// The layout's tags 0 to 17 are the seat numbers. A child that is absent or of another type leaves
// a null entry, which is why the loops over the seats test each pointer before using it.
void SlotLobby::onNodeLoaded() {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        _seatButtons[seat] = dynamic_cast<Button*>(_slotBtnNode->childWithTag(seat));
        _seatPeople[seat] = dynamic_cast<Sprite*>(_chairNode->childWithTag(seat));
    }
}

void SlotLobby::onEnter() {
    NetworkLayer::onEnter();
    // The kind is copied once, here. While a scene slides to the next machine, GameInfo already
    // names the new one, and the leaving room must keep its own. The steps below look up the
    // machine's entry by this kind, so they come after the check.
    _slotKind = GameInfo::getInstance().currentSlotKind;
    if (!isMachine(_slotKind)) return;
    settleTier();
    readSeatRecords();
    for (const char* sheet : kSheets)
        loadSheet(sheet);
    buildPillar();
    seatPlayers();
}

void SlotLobby::settleTier() const {
    GameInfo::set("tier", rules::tierOfBalance(GameInfo::getBalance(), rules::machineEntry(_slotKind).betLines));
}

// The n-th entry for this machine becomes the record of seat n, so the order of the server's list
// matters. Entries of other machines are skipped and take no seat number, and an entry without a
// kind falls back to -1 and is skipped too.
void SlotLobby::readSeatRecords() {
    _seatInfoList.clear();
    for (const ServerValue& entry : GameInfo::getJSON("slot_lobby_info").items()) {
        if (entry["slot_kind"].toInt(-1) != toInt(_slotKind)) continue;
        // The rate is shown in whole per cent.
        _seatInfoList.push_back({entry["most_win"].toChips(), nearest<int>(entry["winning_rate"].toDouble() + 0.5)});
    }
}

// A machine without a pillar layout leaves the middle of the room empty; nothing else depends on
// it.
void SlotLobby::buildPillar() {
    const auto& machine = rules::machineEntry(_slotKind);
    if (const Ref<Node> pillar = readLayout(fmt::format("res/LobbyPillar/pillar_{}.lytb", machine.slotImgName))) {
        _pillarNode->addChild(pillar);
    }
}

// Who sits where is drawn at random on entry and does not come from the server, so coming back to
// the same machine gives another floor. _seatFree is filled even for a seat without a button or
// sprite.
void SlotLobby::seatPlayers() {
    const std::string_view image = rules::machineEntry(_slotKind).slotImgName;
    Random& random = director().random();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        // One draw of the three, the 0, takes the seat, so about 12 of the 18 are free.
        _seatFree[seat] = random.below(3) != 0;
        const char side = kSeatSides[seat];
        if (Button* button = _seatButtons[seat]) {
            const std::string cabinet = fmt::format("slot_{}_{}.png", image, side);
            // The disabled state gets the same picture, so the cabinets look unchanged while
            // setSlotTouchEnabled locks them during a slide.
            for (auto state : {Button::State::Normal, Button::State::Pressed, Button::State::Disabled}) {
                button->setImage(state, cabinet);
            }
        }
        if (_seatFree[seat] || !_seatPeople[seat]) continue;
        // The draw 0 to 3 picks a person from 'a' to 'd'. Picture 2 belongs to a facing cabinet
        // and picture 1 to either turned side: a draw of 2 at seat 0, which is 'L', gives
        // "lobby_human_c_1.png".
        const char person = static_cast<char>('a' + random.below(4));
        _seatPeople[seat]->setImage(fmt::format("lobby_human_{}_{}.png", person, side == 'C' ? 2 : 1));
        _seatPeople[seat]->setVisible(true);
    }
}

// Each call adds a subscription, so a second call without removeEventListener between them would
// enter the seat twice for one download. slotNo counts from 1 and enterGame from 0, hence the
// subtraction.
void SlotLobby::initEventListener() {
    _eventListeners.push_back(subscribe(events::kDownloadDoneSlotLobby, guarded([this](const DownloadState&) {
                                            enterGame(GameInfo::getInstance().slotNo - 1);
                                        })));
}

void SlotLobby::removeEventListener() {
    _eventListeners.clear();
}

void SlotLobby::setSlotTouchEnabled(bool enabled) {
    for (Button* button : _seatButtons) {
        if (button) button->setEnabled(enabled);
    }
}

void SlotLobby::playSceneAnimation() {
    if (timelines().has("loop")) playTimeline("loop");
}

// The "none" timeline is played in place of "loop"; a layout without it keeps whatever is running.
void SlotLobby::stopSceneAnimation() {
    if (timelines().has("none")) playTimeline("none");
}

// The progressive figure, which only creeps for show: the pools are not read again while the room lives.

void SlotLobby::setJackpotLabel() {
    if (findRoomJackpot(_slotKind)) showJackpotFigure();
    playSceneAnimation();
}

// Needs a kind that is listed in kRoomJackpots, since the result of the search is dereferenced
// unchecked; setJackpotLabel makes sure of it.
void SlotLobby::showJackpotFigure() {
    const RoomJackpot& jackpot = *findRoomJackpot(_slotKind);
    const double pool = static_cast<double>(GameInfo::getll(rules::machineEntry(_slotKind).jackpotPoolKey));
    // The cast drops any fraction of a chip. For DovedUrudOdoda an empty pool gives (0 * 0.49 +
    // 187,500,000) * 0.99 = 185,625,000, so the figure never starts at zero there.
    const auto amount = static_cast<Chips>(jackpot.amount(pool));
    if (jackpot.isText()) {
        _bmJackpotLabel = BaseBMLabel::createWithOptions("0", jackpot.sheet, false);
        _bmJackpotLabel->setScale(jackpot.scale);
        _bmJackpotLabel->setPosition(*jackpot.place);
        _bmJackpotLabel->increaseTo(amount, amount, 0);  // at once, so that the ticks count on from it
        addChild(_bmJackpotLabel, 1);
    } else if (_jackpotMoneyLabel) {
        _jackpotMoneyLabel->setOptions(digitSheet(jackpot.sheet), fmt::format("{}_", framePrefixOf(jackpot.sheet)),
                                       false);
        _jackpotMoneyLabel->setNumber(amount);
        _jackpotMoneyLabel->setScale(jackpot.scale);
        _jackpotMoneyLabel->translate(0, jackpot.raise);
    }
    if (_jackpotMoneyLabel) {
        _jackpotMoneyLabel->setZOrder(1);
        _jackpotMoneyLabel->playsCountSound = false;
    }
    // The timer goes by name so that removeJackpotLabel can cancel it.
    every(kJackpotTimer, kJackpotTick, [this] { updateJackpotLabel(); });
}

// Adds 600 to 999 chips to the figure on show: with a draw of 250, 185,625,000 climbs to
// 185,625,850. The climb lasts 3 seconds and the ticks are 10 apart, so one is over before the
// next starts.
void SlotLobby::updateJackpotLabel() {
    // The text label comes first because a room that has one may also have the layout's digit
    // label, which was given no number. The casts bring both branches to the common base that the
    // conditional needs.
    CountingFigure* label = _bmJackpotLabel ? static_cast<CountingFigure*>(_bmJackpotLabel.get())
                                            : static_cast<CountingFigure*>(_jackpotMoneyLabel.get());
    if (!label) return;
    const Chips now = label->currentValue();
    label->increaseTo(now + 600 + director().random().below(400), now, kJackpotCount);
}

// Called on the room that leaves. Cancelling the timer keeps updateJackpotLabel from counting on a
// label that is no longer in the room.
void SlotLobby::removeJackpotLabel() {
    if (_jackpotMoneyLabel) _jackpotMoneyLabel->removeFromParent();
    if (_bmJackpotLabel) _bmJackpotLabel->removeFromParent();
    _bmJackpotLabel = nullptr;
    cancelTimer(kJackpotTimer);
}

// The seats.

void SlotLobby::touchSlot(Node* sender) {
    // The button's tag is the seat number, the same one by which onNodeLoaded found it.
    const int seat = sender->tag();
    if (seat < 0 || seat >= kSeatCount) return;
    if (_seatFree[seat]) {
        enterGame(seat);
    } else {
        isFullPopup();
    }
}

// Reached from a tap and again when a download ends. It does not ask whether the seat is free;
// touchSlot does that before calling.
void SlotLobby::enterGame(int seat) {
    // A download that the player did not start from a seat of this room names none.
    if (seat < 0 || seat >= kSeatCount) return;
    GameInfo& info = GameInfo::getInstance();
    // Stored before the download check, because the listener in initEventListener reads it to find
    // the seat once the package has arrived.
    info.slotNo = seat + 1;
    const SlotKind kind = info.currentSlotKind;
    if (!isMachine(kind)) return;
    if (packages::needsDownload(kind)) return showResDownloadManager(kind);
    showSlotLobbyInfoPopup(seat);
}

// Without a running scene nothing starts, and the player can tap the seat again.
void SlotLobby::showResDownloadManager(SlotKind kind) {
    if (Scene* scene = director().runningScene()) DownloadManager::start(kind, *scene);
}

void SlotLobby::showSlotLobbyInfoPopup(int seat) {
    // A floor that the server described short still opens, with an empty record.
    const SeatRecord record = seat < static_cast<int>(_seatInfoList.size()) ? _seatInfoList[seat] : SeatRecord{};
    // The setup function fills the popup with the seat counted from 1, the form in which the popup
    // writes it back to slotNo.
    openPopup<SlotLobbyInfoPopup>(kInfoLayout, {}, [&](SlotLobbyInfoPopup& popup) {
        popup.slotKind = GameInfo::getInstance().currentSlotKind;
        popup.seatNumber = seat + 1;
        popup.setInfoLabel(record.mostWin, static_cast<float>(record.winningRate));
    });
}

void SlotLobby::isFullPopup() {
    showMessageBox({.message = std::string(kSeatTaken), .yes = YesButton::Ok});
}

}  // namespace vorpa
