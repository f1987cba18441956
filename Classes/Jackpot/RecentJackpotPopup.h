#pragma once

#include <array>

#include "Classes/Widgets/BasePopup.h"
#include "Engine/Nodes/TableView.h"

namespace vorpa {

class Label;
class Sprite;

/// The players who won jackpots: the first three on a podium, the rest in a table. Recent or biggest wins.
class RecentJackpotPopup : public BasePopup, public TableViewDataSource {
public:
    static constexpr const char* kRecentLayout = "res/Popup/recent_winners.lytb";
    static constexpr const char* kBiggestLayout = "res/Popup/biggest_winner.lytb";

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void requestSuccess() override;
    void requestFailed() override { close(); }

    Size cellSizeForTable(TableView& table) override;
    int numberOfCellsInTableView(TableView& table) override;
    Ref<Node> tableCellAtIndex(TableView& table, int index) override;

    int isBiggest = 0;

private:
    static constexpr int kPodium = 3;

    std::array<Ref<Sprite>, kPodium> _photos;
    std::array<Ref<Label>, kPodium> _names;
    std::array<Ref<Label>, kPodium> _moneys;
    Ref<Node> _emptyTableLabel;  ///< shown while the table under the podium has no rows
    Ref<Node> _noWinnersLabel;   ///< shown in its place while nobody has won at all
    Ref<Node> _noteBox;          ///< the backdrop of either note
    Ref<TableView> winnerTable;
};

/// Opens the list of the biggest or of the recent winners over the running scene.
RecentJackpotPopup* openJackpotWinners(bool biggest);

}  // namespace vorpa
