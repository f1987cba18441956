/*
 * Shows the machines of the running round, a countdown and a table of past results, fed by the
 * `user_info` answer. Entering posts the request; a successful answer starts the half-second
 * timer, places the icons and reloads the table. When the countdown is over, the timer cancels
 * itself and the request goes out again, which brings in the next round. Choosing a machine stores
 * it in `GameInfo` and leads to its room, at once or when a download reports that it is done.
 */
#include "Classes/Tournaments/VorpaTourneyPopup.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Packages.h"
#include "Classes/Widgets/CropNode.h"
#include "Classes/Widgets/DownloadManager.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

constexpr Rect kHistoryBox{{200, 80}, {780, 205}};
constexpr Size kRowSize{767, 40};
constexpr Size kCellSize{512, 42};
constexpr int kRowTag = 100;
constexpr float kFirstEntryX = 232;
constexpr float kEntryStep = 88.5;
constexpr float kEntryY = 385;
constexpr Seconds kTick = 0.5;
constexpr Seconds kRoomDelay = 0.5;
// The badges take the tags 10 to 13, clear of the label tags 1 to 3 in the same row.
constexpr int kTierBadgeTag = 10;
constexpr int kTierCount = 4;

enum RowLabel { kRankLabel = 1, kPrizeLabel = 2, kDateLabel = 3 };

// The cast gives null both for a missing child and for one that is no label, and either is passed
// over.
void setLabel(Node& row, int tag, std::string_view text) {
    if (auto* label = dynamic_cast<Label*>(row.childWithTag(tag))) label->setText(text);
}

void showRow(Node& row, const ServerValue& result) {
    const int tier = result["tier"].toInt(-1);
    // A reused row still carries its former result, so every badge is set, not just the matching
    // one shown. A missing tier reads as -1 and hides all four.
    for (int badge = 0; badge < kTierCount; ++badge) {
        if (Node* node = row.childWithTag(kTierBadgeTag + badge)) node->setVisible(badge == tier);
    }
    setLabel(row, kRankLabel, result["rank"].toText());
    setLabel(row, kPrizeLabel, moneyString(result["prize"].toChips()));
    // Keeps the first 16 characters; a shorter text stays whole.
    setLabel(row, kDateLabel, result["at"].toText().substr(0, 16));
}

}  // namespace

bool VorpaTourneyPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("_leftTimeLabel", _leftTimeLabel);
    bind("_noResultsLabel", _noResultsLabel);
    // The index ties an entry to the machine at the same place in `kTournamentEntries`, and
    // `setGameIconPos` relies on that pairing.
    for (std::size_t index = 0; index < _entries.size(); ++index) {
        const std::string_view member = rules::kTournamentEntries[index].member;
        Entry& entry = _entries[index];
        bind(fmt::format("_{}Node", member), entry.node);
        bind(fmt::format("_{}Btn", member), entry.button);
        bind(fmt::format("_{}Sprite", member), entry.picture);
    }
    return bind;
}

Handler VorpaTourneyPopup::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchGame", &VorpaTourneyPopup::touchGame)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void VorpaTourneyPopup::onNodeLoaded() {
    listen(events::kDownloadDoneTournament, &VorpaTourneyPopup::receivedDownloadDone);
}

void VorpaTourneyPopup::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    GameInfo::getInstance().inTourneyPopup = true;
    // Nothing can be chosen until the answer says which machines are in the round. The checks
    // allow for entries that the layout did not bind.
    for (Entry& entry : _entries) {
        if (entry.node) entry.node->setVisible(false);
        if (entry.button) entry.button->setEnabled(false);
    }
    // Built once, so entering the stage again keeps the same table. The crop clips to the very box
    // the table fills, 205 high, which shows five rows of 40 in full.
    if (!_historyTable) {
        auto crop = create<CropNode>();
        crop->setContentSize(kDesignSize);
        crop->setClippingRegion(kHistoryBox);
        _historyTable = create<TableView>(this, kHistoryBox.size, TableView::FillOrder::TopDown);
        _historyTable->setPosition(kHistoryBox.origin);
        crop->addChild(_historyTable);
        addChild(crop);
    }
    postInfo();
}

void VorpaTourneyPopup::onExit() {
    GameInfo::getInstance().inTourneyPopup = false;
    BasePopup::onExit();
}

void VorpaTourneyPopup::postInfo() {
    Indicator::showIndicator(this);
    post("user_info", {{"info_kind", "tournament_info"}});
}

void VorpaTourneyPopup::requestSuccess() {
    // An answer without the time keeps the stored value, and the countdown below starts from that.
    GameInfo::setIfPresent("tournament_left_time", response()["tournament_left_time"]);
    const ServerValue notification = response()["user_info"]["jackpot_notification"];
    const bool hasNews = notification && notification.size() > 0;
    if (hasNews) GameInfo::setJSON("jackpot_notification", notification);
    // An empty or missing notification clears the flag but leaves the stored notification as it
    // was.
    GameInfo::set("show_jackpot_notification", hasNews ? 1 : 0);

    _left = Countdown{GameInfo::getll("tournament_left_time")};
    every("update", kTick, [this] { tick(); });
    Indicator::hideIndicator();
    setGameIconPos();
    // The table takes its row count and its rows from the current answer, so it has to be reloaded
    // after each one.
    _historyTable->reloadData();
    _noResultsLabel->setVisible(response()["history"].size() == 0);
}

void VorpaTourneyPopup::requestFailed() {
    Indicator::hideIndicator();
}

void VorpaTourneyPopup::setGameIconPos() {
    const ServerValue joins = response()["tournament_info"][0];
    float x = kFirstEntryX;
    int listed = 0;
    for (std::size_t index = 0; index < _entries.size(); ++index) {
        const rules::TournamentEntry& machine = rules::kTournamentEntries[index];
        const Entry& entry = _entries[index];
        if (!entry.node || !entry.button) continue;
        entry.node->setVisible(false);
        entry.button->setEnabled(false);
        const ServerValue join = joins[machine.joinKey];
        // The join value must be a text that reads as a number other than zero, and the machine
        // must not be announced as coming soon.
        const bool isListed =
            join.isText() && join.toInt() != 0 && lobbyStateOf(machine.kind) != rules::LobbyState::ComingSoon;
        if (!isListed) continue;
        // The position moves on for listed machines only, which leaves no gaps: the first three
        // stand at 232, 320.5 and 409.
        entry.node->setPosition({x, kEntryY});
        x += kEntryStep;
        // Compares before it counts, so the machines counted 0 to 8 are shown; a tenth is placed
        // but stays hidden and disabled.
        if (listed++ < kShownEntries) {
            entry.node->setVisible(true);
            entry.button->setVisible(true);
            entry.button->setEnabled(true);
        }
    }
}

void VorpaTourneyPopup::tick() {
    if (!_left.isOver()) {
        _leftTimeLabel->setText(minutesAndSeconds(_left.left()));
        return;
    }
    // A new round has begun: ask which machines it has.
    cancelTimer("update");
    // With the timer gone, one request goes out instead of one every half second. `requestSuccess`
    // starts the timer again.
    postInfo();
}

void VorpaTourneyPopup::touchGame(Node* sender) {
    const auto kind = static_cast<SlotKind>(sender->tag());
    // The kind is cast from the button's tag, so it is looked up in the catalogue before anything
    // is stored.
    if (!rules::findMachine(kind) || isClosing()) return;
    GameInfo& info = GameInfo::getInstance();
    // Has to be stored before the download starts: `receivedDownloadDone` opens the room without
    // naming a machine.
    info.currentSlotKind = kind;
    if (packages::needsDownload(kind)) {
        if (Node* scene = director().runningScene()) DownloadManager::start(kind, *scene);
        return;
    }
    openMachineRoom();
}

void VorpaTourneyPopup::receivedDownloadDone(const DownloadState&) {
    after("replaceSceneSchedule", kRoomDelay, [] { openMachineRoom(); });
}

Size VorpaTourneyPopup::cellSizeForTable(TableView&) {
    return kRowSize;
}

int VorpaTourneyPopup::numberOfCellsInTableView(TableView&) {
    return response()["history"].size();
}

Ref<Node> VorpaTourneyPopup::tableCellAtIndex(TableView& table, int index) {
    Ref<Node> cell = table.dequeueCell();
    if (!cell) {
        cell = create<Node>();
        cell->setContentSize(kCellSize);
        // Read for new cells only, since a reused one already holds its row. If the layout cannot
        // be read, the cell is returned empty.
        if (Ref<Node> row = readLayout("res/Popup/tourney_bar.lytb")) cell->addChild(row)->setTag(kRowTag);
    }
    const ServerValue result = response()["history"][index];
    Node* row = cell->childWithTag(kRowTag);
    if (row && result) showRow(*row, result);
    return cell;
}

}  // namespace vorpa
