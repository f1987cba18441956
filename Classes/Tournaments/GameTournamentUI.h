#pragma once

#include <array>
#include <vector>

#include "Classes/Core/Countdown.h"
#include "Classes/Core/ServerValue.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

class Button;
class Label;
class Sprite;

/// The tournament panel inside a machine's control panels. While the machine's round runs it slides in from the left
/// with the time left, the tier, the pool, the prizes, the top three and the four places around the player. It asks
/// the server nothing: the machine's answers leave the round in `GameInfo`.
class GameTournamentUI : public Node {
public:
    static constexpr int kRows = 4;
    static constexpr int kTop = 3;
    static constexpr int kPrizes = 6;
    static constexpr int kRoundSeconds = 600;
    static constexpr float kGaugeWidth = 84;
    static constexpr float kGaugeHeight = 12;
    static constexpr int kRedSeconds = 59;

    void onEnter() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    /// Slides the panel in or out.
    void setTournamentVisible(bool visible);
    bool isTournamentRunning() const { return _isTournamentRunning; }
    /// The player's place at the last look at the board; 0 for none.
    int myRank() const { return _myRank; }

private:
    void enterAgain();
    void showTier();
    void refresh();
    void update();
    void endTournament();
    void showBoard();
    void showOpenBox();
    void showPrizes();
    void showTop();
    void showRows(const std::vector<ServerValue>& list);
    int findMyRank(const std::vector<ServerValue>& list) const;
    void hideMoreMenu();

    void touchHideMenu();
    void touchVorpaTourney();
    void touchShowMoreMenu();
    void touchHideMoreMenu() { hideMoreMenu(); }
    void touchPrizeMenu();
    void touchTopMenu();

    Ref<Node> _tournamentMenuNode;
    Ref<Node> _tournamentComingNode;
    Ref<Button> _tournamentMenuBtn;
    std::array<Ref<Node>, 4> _tierSprites;
    std::array<Ref<Node>, 4> _moreTierSprites;
    Ref<Button> _showMoreBtn;
    Ref<Button> _hideMoreBtn;
    Ref<Node> _timeGauge;
    Ref<Label> _leftTimeLabel;
    Ref<Label> _prizePoolLabel;
    Ref<Node> _moreMenuNode;
    Ref<Node> _allPrizeNode;
    Ref<Node> _topNode;
    std::array<Ref<Node>, kRows> _userNodes;
    std::array<Ref<Sprite>, kRows> _userPhotos;
    std::array<Ref<Node>, kRows> _myBgis;
    std::array<Ref<Label>, kRows> _userScores;
    std::array<Ref<Label>, kRows> _userRanks;
    std::array<Ref<Label>, kPrizes> _allPrizeLabels;
    std::array<Ref<Sprite>, kTop> _topPhotos;
    std::array<Ref<Label>, kTop> _topNames;
    std::array<Ref<Label>, kTop> _topScores;
    std::array<Ref<Label>, kTop> _topPrizes;

    int _tier = 0;
    bool _isTournamentRunning = false;
    bool _isMenuOpen = true;
    bool _isPanelShown = false;
    int _myRank = 0;
    /// What the prizes and the top three show once their box opens.
    Chips _shownPool = 0;
    struct Placed {
        std::string name;
        Chips points = 0;
    };
    std::array<Placed, kTop> _shownTop;
    bool _isPrizeBoxDue = false;
    bool _isTopBoxDue = false;
    Countdown _left;
    Color _gaugeColor;
};

}  // namespace vorpa
