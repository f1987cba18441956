/*
 * Fills a list of jackpot winners from one server answer: places 1 to 3 go to the podium nodes,
 * place 4 onward to table rows. onEnter builds the table and posts the request; requestSuccess
 * fills the podium, reloads the table and picks the note to show. The table methods read their
 * rows straight from response(). isBiggest picks both the request kind and the row layout, so it
 * must be set before onEnter.
 */
#include "Classes/Jackpot/RecentJackpotPopup.h"

#include "Classes/Widgets/CropNode.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

constexpr Rect kTableArea{{312, 27}, {512, 191}};
constexpr Size kRowSize{512, 42};
constexpr int kRowTag = 100;
constexpr int kLabelsTag = 10;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kFreePlaceOpacity = 110;

}  // namespace

RecentJackpotPopup* openJackpotWinners(bool biggest) {
    return openPopup<RecentJackpotPopup>(
        biggest ? RecentJackpotPopup::kBiggestLayout : RecentJackpotPopup::kRecentLayout, {.showDim = true},
        [biggest](RecentJackpotPopup& list) { list.isBiggest = biggest; });
}

bool RecentJackpotPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_1stPhoto", _photos[0])("_2ndPhoto", _photos[1])("_3rdPhoto", _photos[2])(
        "_1stName", _names[0])("_2ndName", _names[1])("_3rdName", _names[2])("_1stMoney", _moneys[0])(
        "_2ndMoney", _moneys[1])("_3rdMoney", _moneys[2])("_emptyTableLabel", _emptyTableLabel)(
        "_noWinnersLabel", _noWinnersLabel)("_noteBox", _noteBox);
}

void RecentJackpotPopup::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    // The table lies inside a crop node with the same rectangle, so rows scrolled past its edge
    // are cut off.
    const auto crop = create<CropNode>(kTableArea);
    addChild(crop);
    winnerTable = create<TableView>(this, kTableArea.size);
    winnerTable->setAnchor(kAnchorCorner);
    winnerTable->setPosition(kTableArea.origin);
    crop->addChild(winnerTable);
    Indicator::showIndicator(this);
    post("special", {{"kind", isBiggest != 0 ? "jackpot_biggest" : "jackpot_recent"}});
}

void RecentJackpotPopup::requestSuccess() {
    Indicator::hideIndicator();
    // The answer may hold fewer winners than the podium has places: a missing one reads as a null
    // value and gives "None", no money and a dimmed picture.
    const ServerValue winners = response()["winner_list"];
    for (int place = 0; place < kPodium; ++place) {
        const ServerValue winner = winners[place];
        _names[place]->setText(winner ? winner["user_name"].toText() : "None");
        _moneys[place]->setText(winner ? moneyString(winner["win"].toChips()) : "");
        if (winner) RemotePicture::show(*_photos[place], winner["user_picture"].toText());
        // A place that nobody holds yet stands back, with its frame.
        Node& framed = _photos[place]->parent() ? *_photos[place]->parent() : *_photos[place];
        framed.setCascade(true);
        framed.setOpacity(winner ? kOpaque : kFreePlaceOpacity);
        _names[place]->setOpacity(winner ? kOpaque : kFreePlaceOpacity);
    }
    winnerTable->reloadData();
    const bool nobodyWon = !winners[0];
    // With one to three winners the podium has someone but the table has no rows, which is this
    // label's case; with no winner at all the other label takes over.
    _emptyTableLabel->setVisible(!nobodyWon && numberOfCellsInTableView(*winnerTable) == 0);
    if (_noWinnersLabel) _noWinnersLabel->setVisible(nobodyWon);
    if (_noteBox) _noteBox->setVisible(nobodyWon || _emptyTableLabel->isVisible());
}

Size RecentJackpotPopup::cellSizeForTable(TableView&) {
    return kRowSize;
}

int RecentJackpotPopup::numberOfCellsInTableView(TableView&) {
    // The podium's three winners are not rows: 5 winners give 2 rows, while 2 winners would give
    // -1 and are held at 0.
    return std::max(0, static_cast<int>(response()["winner_list"].size()) - kPodium);
}

// A reused cell keeps its row layout from before, so all three labels are written each time. Row 0
// is the winner at index 3 and shows place 4.
Ref<Node> RecentJackpotPopup::tableCellAtIndex(TableView& table, int index) {
    Ref<Node> cell = table.dequeueCell();
    if (!cell) {
        cell = create<Node>();
        cell->setContentSize(kRowSize);
        const Ref<Node> row = readLayout(isBiggest != 0 ? "res/Popup/biggest_bar.lytb" : "res/Popup/recent_bar.lytb");
        row->setTag(kRowTag);
        cell->addChild(row);
    }
    Node& labels = *cell->childWithTag(kRowTag)->childWithTag(kLabelsTag);
    const auto label = [&labels](int tag) -> Label& { return dynamic_cast<Label&>(*labels.childWithTag(tag)); };
    const ServerValue winner = response()["winner_list"][index + kPodium];
    label(1).setText(std::to_string(index + kPodium + 1));
    label(2).setText(winner ? winner["user_name"].toText() : "-");
    label(3).setText(winner ? moneyString(winner["win"].toChips()) : "-");
    return cell;
}

}  // namespace vorpa
