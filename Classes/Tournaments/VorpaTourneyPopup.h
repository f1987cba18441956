#pragma once

#include <array>

#include "Classes/Core/Countdown.h"
#include "Classes/Core/Events.h"
#include "Classes/Widgets/BasePopup.h"
#include "Engine/Nodes/TableView.h"
#include "Rules/Tournaments.h"

namespace vorpa {

class Button;
class Label;

/// The tournament lobby: the machines of the running round, the time left in it and the player's past results. A
/// listed machine leads to its room, through the download of its package when that is missing or old.
class VorpaTourneyPopup : public BasePopup, public TableViewDataSource {
public:
    static constexpr const char* kLayout = "res/Popup/tourney_main.lytb";
    static constexpr int kShownEntries = 9;

    void onEnter() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;
    void requestSuccess() override;
    void requestFailed() override;

    Size cellSizeForTable(TableView& table) override;
    int numberOfCellsInTableView(TableView& table) override;
    Ref<Node> tableCellAtIndex(TableView& table, int index) override;

private:
    struct Entry {
        Ref<Node> node;
        Ref<Button> button;
        Ref<Node> picture;
    };

    void postInfo();
    void setGameIconPos();
    void tick();
    void touchGame(Node* sender);
    void receivedDownloadDone(const DownloadState&);

    std::array<Entry, rules::kTournamentEntries.size()> _entries;
    Ref<Label> _leftTimeLabel;
    Ref<TableView> _historyTable;
    Ref<Node> _noResultsLabel;
    Countdown _left{0};
};

}  // namespace vorpa
