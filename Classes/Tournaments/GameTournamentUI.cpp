/*
 * Runs the tournament panel at the side of a machine: a half-second timer counts the round down,
 * and the refresh event redraws the board from the list in `GameInfo`. The stored
 * `enter_tournament` value links the two: `refresh` starts a round on it, `update` slides the
 * panel in, and `endTournament` sets it back to 0. `_isPanelShown` follows the round's own slides,
 * while `_isMenuOpen` also follows the player's touches on the tab. Texts for the prize and top
 * boxes are held back until their box is open.
 */
#include "Classes/Tournaments/GameTournamentUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Tournaments/VorpaTourneyPopup.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Actions/Action.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/Tournaments.h"

namespace vorpa {
namespace {

constexpr Vec2 kShownAt{0, 320};
constexpr Vec2 kAwayAt{-105, 320};
constexpr Seconds kSlideTime = 0.25;
constexpr Seconds kTick = 0.5;
constexpr Seconds kTurnTime = 0.5;
constexpr Color kRed{255, 0, 0};
constexpr Color kMyRankColor{153, 102, 51};
constexpr Chips kAbbreviatedScore = 1'000'000;
constexpr int kLowestTier = -1;

// `place` counts from 0 and must lie within the table of shares. The fraction is cut off: a share
// of 0.15 in a pool of 1,001 gives 150.
Chips shareOf(Chips pool, std::size_t place) {
    return static_cast<Chips>(static_cast<double>(pool) * rules::kTournamentShares[place]);
}

std::string abbreviated(Chips amount) {
    return moneyString(amount, false, true);
}

std::string scoreText(Chips points) {
    // Exactly 1,000,000 is still written in full, and only a higher score is shortened.
    return points > kAbbreviatedScore ? moneyString(points, false, true, true) : moneyString(points);
}

void showPicture(Sprite* sprite, const ServerValue& entry) {
    // Once `slotLeft` is set no further picture is asked for.
    if (sprite && !GameInfo::getInstance().slotLeft) RemotePicture::show(*sprite, entry["user_picture"].toText());
}

/// The row turns over once about its width.
Action turnOver(Node& row) {
    // The cosine takes the height from 1 through 0 to -1 at half time and back to 1, so the row
    // ends upright. The row is held by reference, so the action must not outlive it; `showRows`
    // has the row run its own.
    return act::tween(kTurnTime,
                      [&row](float done) { row.setScaleY(static_cast<float>(std::cos(2 * std::numbers::pi * done))); });
}

}  // namespace

bool GameTournamentUI::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("_tournamentMenuNode", _tournamentMenuNode);
    bind("_tournamentComingNode", _tournamentComingNode);
    bind("_tournamentMenuBtn", _tournamentMenuBtn);
    bind("_tierRookieSprite", _tierSprites[0])("_tierBronzeSprite", _tierSprites[1]);
    bind("_tierSilverSprite", _tierSprites[2])("_tierGoldSprite", _tierSprites[3]);
    bind("_moreTierRookieSprite", _moreTierSprites[0])("_moreTierBronzeSprite", _moreTierSprites[1]);
    bind("_moreTierSilverSprite", _moreTierSprites[2])("_moreTierGoldSprite", _moreTierSprites[3]);
    bind("_showMoreBtn", _showMoreBtn);
    bind("_hideMoreBtn", _hideMoreBtn);
    bind("_timeGauge", _timeGauge);
    bind("_leftTimeLabel", _leftTimeLabel);
    bind("_prizePoolLabel", _prizePoolLabel);
    bind("_moreMenuNode", _moreMenuNode);
    bind("_allPrizeNode", _allPrizeNode);
    bind("_topNode", _topNode);
    bind("_userNode", _userNodes)("_userPhoto", _userPhotos)("_myBgi", _myBgis);
    bind("_userScore", _userScores)("_userRank", _userRanks);
    bind("_allPrizeLabel", _allPrizeLabels);
    bind("_topPhoto", _topPhotos)("_topName", _topNames)("_topScore", _topScores)("_topPrize", _topPrizes);
    return bind;
}

Handler GameTournamentUI::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchHideMenu", &GameTournamentUI::touchHideMenu)(
        "touchVorpaTourney", &GameTournamentUI::touchVorpaTourney)("touchShowMoreMenu",
                                                                   &GameTournamentUI::touchShowMoreMenu)(
        "touchHideMoreMenu", &GameTournamentUI::touchHideMoreMenu)("touchPrizeMenu", &GameTournamentUI::touchPrizeMenu)(
        "touchTopMenu", &GameTournamentUI::touchTopMenu);
}

void GameTournamentUI::onNodeLoaded() {
    listen(events::kRefreshGameTournamentUi, [this] { refresh(); });
    listen(events::kTournamentTierChange, [this] { enterAgain(); });
    // Once: a tier change while the gauge is red must not take red for the gauge's own colour.
    _gaugeColor = _timeGauge->color();
    // Gives the timer something to count from before the first refresh; `refresh` takes a new
    // value when a round starts.
    _left = Countdown{GameInfo::getll("tournament_left_time")};
}

void GameTournamentUI::onEnter() {
    Node::onEnter();
    // Started before `enterAgain`, whose refresh then finds the timer by name and adds no second
    // one.
    every("update", kTick, [this] { update(); });
    enterAgain();
}

void GameTournamentUI::enterAgain() {
    _tier = GameInfo::geti("tier");
    _isMenuOpen = true;
    // 0 stands for no place, so the next board that lists the player turns their row over, even at
    // the same rank as before.
    _myRank = 0;
    for (Node* part : {_moreMenuNode.get(), _allPrizeNode.get(), _topNode.get()})
        part->setVisible(false);
    // Only a panel resting fully open is sent away here, when no round has been entered.
    if (_tournamentMenuNode->position().x == kShownAt.x && GameInfo::geti("enter_tournament") == 0) {
        setTournamentVisible(false);
    }
    showTier();
    dispatch(events::kRefreshGameTournamentUi);
}

void GameTournamentUI::showTier() {
    // The tiers start at -1, so tier -1 takes sprite 0 and tier 2 takes sprite 3. A tier outside
    // that range leaves the sprites as they were.
    const int shown = _tier - kLowestTier;
    if (shown < 0 || shown >= std::ssize(_tierSprites)) return;
    for (int tier = 0; tier < std::ssize(_tierSprites); ++tier) {
        _tierSprites[tier]->setVisible(tier == shown);
        _moreTierSprites[tier]->setVisible(tier == shown);
    }
}

void GameTournamentUI::onExit() {
    cancelTimer("update");
    Node::onExit();
}

void GameTournamentUI::refresh() {
    const bool entered = GameInfo::geti("enter_tournament") != 0;
    // The countdown is read once, as the round starts. Later refreshes in the same round leave it
    // running and only redraw the board.
    if (!_isTournamentRunning && entered) {
        _isTournamentRunning = true;
        _tournamentComingNode->setVisible(false);
        _left = Countdown{GameInfo::getll("tournament_left_time")};
        // `endTournament` cancels the timer, so a following round has to start it again.
        if (!hasTimer("update")) every("update", kTick, [this] { update(); });
        // Shows the time and brings in the panel at once, without waiting for the next tick.
        update();
    }
    if (!entered) {
        _tournamentComingNode->setVisible(true);
        hideMoreMenu();
        return;
    }
    showBoard();
}

void GameTournamentUI::update() {
    const int left = _left.left();
    if (left <= 0) return endTournament();
    _leftTimeLabel->setText(minutesAndSeconds(left));
    // The gauge grows with the time gone, and is half its width in the middle of the round. More
    // time left than a round lasts counts as none gone, which keeps the width from turning
    // negative.
    const float elapsed = static_cast<float>(std::max(kRoundSeconds - left, 0));
    _timeGauge->setContentSize({elapsed / kRoundSeconds * kGaugeWidth, kGaugeHeight});
    _timeGauge->setColor(left <= kRedSeconds ? kRed : _gaugeColor);
    // Without the `_isPanelShown` test each tick would start the slide anew. A panel the player
    // hid by the tab stays hidden too, since `touchHideMenu` does not change that flag.
    if (!_isPanelShown && GameInfo::geti("enter_tournament") == 1) setTournamentVisible(true);
}

void GameTournamentUI::endTournament() {
    hideMoreMenu();
    _tournamentComingNode->setVisible(true);
    _isTournamentRunning = false;
    // Cleared so that a later refresh does not start the finished round again; a new round has to
    // set it.
    GameInfo::set("enter_tournament", 0);
    cancelTimer("update");
    _timeGauge->setColor(kRed);
    if (_isPanelShown) setTournamentVisible(false);
}

void GameTournamentUI::setTournamentVisible(bool visible) {
    _isPanelShown = visible;
    // The tab follows the panel, so that its next touch brings back a panel that slid away by itself.
    _isMenuOpen = visible;
    _tournamentMenuBtn->setHighlighted(!visible);
    // Ends a slide still under way, which would otherwise pull the panel towards the other place
    // at the same time.
    _tournamentMenuNode->stopAllActions();
    if (visible) {
        _tournamentMenuNode->run(act::moveTo(kSlideTime, kShownAt).eased(ease::backOut));
    } else {
        _tournamentMenuNode->run(act::moveTo(kSlideTime, kAwayAt).eased(ease::backIn));
    }
}

// The board.

void GameTournamentUI::showBoard() {
    const Chips pool = GameInfo::getll("tournament_prize");
    const std::vector<ServerValue> list = GameInfo::getJSON("tournament_list").items();
    // The rows and the top three index the list without further tests. A list of `kRows` entries
    // or fewer leaves the earlier board standing.
    if (list.size() <= kRows) return;
    _prizePoolLabel->setText(abbreviated(pool));
    _shownPool = pool;
    for (std::size_t place = 0; place < kTop; ++place) {
        showPicture(_topPhotos[place].get(), list[place]);
        // Kept as copies, because the box may be opened long after this list has gone.
        _shownTop[place] = {list[place]["user_name"].toText(), list[place]["point"].toChips()};
    }
    // Both boxes are out of date now, and each flag stays set until its box has been written.
    _isPrizeBoxDue = _isTopBoxDue = true;
    showOpenBox();
    showRows(list);
}

// The prizes and the top three are written only into a box that is open: laying out their labels out of sight would
// cost every answer for nothing.
void GameTournamentUI::showOpenBox() {
    if (!_moreMenuNode->isVisible()) return;
    // `&&` reaches the exchange only for a visible box, so a hidden one keeps its flag and is
    // written when it opens.
    if (_allPrizeNode->isVisible() && std::exchange(_isPrizeBoxDue, false)) showPrizes();
    if (_topNode->isVisible() && std::exchange(_isTopBoxDue, false)) showTop();
}

void GameTournamentUI::showPrizes() {
    for (std::size_t place = 0; place < _allPrizeLabels.size(); ++place)
        _allPrizeLabels[place]->setText(abbreviated(shareOf(_shownPool, place)));
}

void GameTournamentUI::showTop() {
    for (std::size_t place = 0; place < kTop; ++place) {
        _topNames[place]->setText(_shownTop[place].name);
        _topScores[place]->setText(moneyString(_shownTop[place].points));
        _topPrizes[place]->setText(abbreviated(shareOf(_shownPool, place)));
    }
}

int GameTournamentUI::findMyRank(const std::vector<ServerValue>& list) const {
    const std::string facebookKey = GameInfo::getFBKey();
    // A Facebook key takes precedence, and the local key is compared only when there is none. The
    // field of the entry has to match the kind of key.
    const bool bySocial = !facebookKey.empty();
    const std::string key = bySocial ? facebookKey : GameInfo::getLocalKey();
    int rank = 0;
    for (const ServerValue& entry : list) {
        // The search runs to the end, so the last entry with the key decides. Without a match the
        // rank stays 0.
        if (entry[bySocial ? "user_key" : "local_user_key"].toText() == key) rank = entry["rank"].toInt();
    }
    return rank;
}

void GameTournamentUI::showRows(const std::vector<ServerValue>& list) {
    const int found = findMyRank(list);
    // Stores the new rank and compares it with the old one in a single step.
    const bool turns = found != std::exchange(_myRank, found);
    const int count = static_cast<int>(list.size());
    // Without a place on the list the player sees its top, and no row is theirs.
    const bool isListed = _myRank >= 1 && _myRank <= count;
    // Assumes a list in order of rank. With five rows, rank 3 shows places 1 to 5 with the player
    // in row index 2; rank 8 gives `first` 3, so places 4 to 8 show and the player has the last
    // row.
    const int first = isListed && _myRank > kRows ? _myRank - kRows : 0;
    const int myRow = !isListed ? -1 : _myRank <= kRows ? _myRank - 1 : kRows - 1;

    for (int row = 0; row < kRows; ++row) {
        const ServerValue& entry = list[first + row];
        const bool isMine = row == myRow;
        _myBgis[row]->setVisible(isMine);
        _userRanks[row]->setColor(isMine ? kMyRankColor : kWhite);
        // Only the player's own entry in the last row, and only without points, shows a dash for
        // its rank.
        const bool hasNoPoints = isMine && row == kRows - 1 && entry["point"].toChips() == 0;
        _userRanks[row]->setText(hasNoPoints ? "-" : entry["rank"].toText());
        _userScores[row]->setText(scoreText(entry["point"].toChips()));
        showPicture(_userPhotos[row].get(), entry);
    }
    // A rank that stays the same leaves the row still, or it would turn at every refresh.
    if (turns && myRow >= 0) _userNodes[myRow]->run(turnOver(*_userNodes[myRow]));
}

// The buttons.

void GameTournamentUI::hideMoreMenu() {
    _moreMenuNode->setVisible(false);
    _showMoreBtn->setVisible(true);
    _hideMoreBtn->setVisible(false);
    _allPrizeNode->setVisible(false);
    _topNode->setVisible(false);
}

void GameTournamentUI::touchHideMenu() {
    _isMenuOpen = !_isMenuOpen;
    _tournamentMenuBtn->setHighlighted(!_isMenuOpen);
    _tournamentMenuNode->run(act::moveTo(kSlideTime, _isMenuOpen ? kShownAt : kAwayAt).eased(ease::backOut));
    // The extra menu is folded with the panel, so that it is closed when the panel comes back.
    if (!_isMenuOpen) hideMoreMenu();
}

void GameTournamentUI::touchVorpaTourney() {
    playButtonSound();
    openPopup(VorpaTourneyPopup::kLayout, {.showDim = true});
}

void GameTournamentUI::touchShowMoreMenu() {
    // Shown before `touchPrizeMenu`, because `showOpenBox` writes nothing while this node is
    // hidden.
    _moreMenuNode->setVisible(true);
    _showMoreBtn->setVisible(false);
    _hideMoreBtn->setVisible(true);
    touchPrizeMenu();  // the menu opens on the prizes, not on an empty box
}

void GameTournamentUI::touchPrizeMenu() {
    _allPrizeNode->setVisible(true);
    _topNode->setVisible(false);
    // Called after the visibility is set, so that prizes held back since the last board are
    // written now.
    showOpenBox();
}

void GameTournamentUI::touchTopMenu() {
    _allPrizeNode->setVisible(false);
    _topNode->setVisible(true);
    showOpenBox();
}

}  // namespace vorpa
