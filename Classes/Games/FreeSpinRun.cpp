/*
 * Carries a run of free spins from its award to its end screen. begin opens the total,
 * enterBonusMode shows the counter and the bonus scenery, takeSpin counts down, end closes the run
 * and leaveBonusMode brings back the normal scenery. Two flags work apart: _inBonusRun for the
 * total, _isBonusMode for the spins. end has to come before playEndScreen, since it gives that
 * screen its amount.
 */
#include "Classes/Games/FreeSpinRun.h"

#include <algorithm>

#include "Engine/Layout/TimelinePlayer.h"

namespace vorpa {
namespace {

constexpr int kSpinsPerAward = 5;
constexpr Seconds kEntryFade = 0.5;

/// Plays a screen's timeline. Play waits for `onEnd`, so that comes even if the timeline is missing.
void playUnseen(Node& screen, std::function<void()> onEnd, std::string_view timeline = "once") {
    screen.playTimeline(timeline, onEnd);
    // The player was given a copy of onEnd, because a missing timeline means it still has to be
    // called here.
    if (!screen.timelines().has(timeline)) onEnd();
}

/// The same, on show.
void playOnce(Node& screen, std::function<void()> onEnd, std::string_view timeline = "once") {
    screen.setVisible(true);
    playUnseen(screen, std::move(onEnd), timeline);
}

}  // namespace

void playFadingScreen(Node& screen, std::function<void()> onEnd, std::string_view timeline) {
    playOnce(
        screen,
        [&screen, onEnd = std::move(onEnd)] {
            // onEnd comes as the fade starts, not half a second later. The instant fade-in runs
            // once the screen is hidden and restores its opacity, or the next showing would stay
            // transparent.
            screen.run(act::sequence({act::fadeOut(kEntryFade), act::hide(), act::fadeIn(0)}));
            onEnd();
        },
        timeline);
}

void FreeSpinRun::prepare() {
    _cabinet.freeSpinAnimationNode->setVisible(false);
    _cabinet.bonusIn->setVisible(false);
    _cabinet.bonusIn->setCascade(true);
    _cabinet.bonusOut->setVisible(false);
    showBonusScenery(false);
}

void FreeSpinRun::countAward() {
    _spinsWon += kSpinsPerAward;
}

void FreeSpinRun::begin() {
    // A further award during a run returns here, so the win on show is not set back to 0.
    if (std::exchange(_inBonusRun, true)) return;
    _cabinet.gameUI->setWinMoneyNode(true);
    _cabinet.gameUI->setWinMoneyString(0);
}

void FreeSpinRun::resume() {
    begin();
    _isBonusMode = true;
}

void FreeSpinRun::playBanner() {
    _cabinet.freeSpinAnimationNode->setVisible(true);
    _cabinet.freeSpinAnimationNode->playTimeline(_isBonusMode ? "2nd" : "1st");
}

void FreeSpinRun::playEntryScreen(std::function<void()> onEnd, std::string_view timeline) {
    Node& screen = *_cabinet.bonusIn;
    if (_machine.freeSpins.entry == FreeSpinEntry::FadingScreen)
        return playFadingScreen(screen, std::move(onEnd), timeline);
    playOnce(
        screen,
        [&screen, onEnd = std::move(onEnd)] {
            screen.setVisible(false);
            onEnd();
        },
        timeline);
}

void FreeSpinRun::enterBonusMode(int spinsLeft) {
    // The timeline plays only on the change into bonus mode, not after resume or on a further
    // award.
    if (!std::exchange(_isBonusMode, true)) playScenery("bonus");
    _spinsLeft = std::max(spinsLeft, 0);
    showCounter(_spinsLeft);
    _cabinet.gameUI->setSpinCountVisible(false);
    showBonusScenery(true);
}

void FreeSpinRun::showCounter(int spinsLeft) {
    BaseBonusIndicator& counter = *_cabinet.bonusIndicator;
    counter.showCount(spinsLeft);
    counter.prepare();
    counter.setVisible(true);
}

void FreeSpinRun::takeSpin() {
    // Spins added since the last one show up here: with 2 left and 5 added, _spinsLeft is 7 and
    // the counter goes to 6.
    _cabinet.bonusIndicator->showCount(--_spinsLeft);
}

void FreeSpinRun::end() {
    _cabinet.bonusOut->setBonusOutSceneInfo(_machine.payoutFont, _totalWin);
    // Copied before the total is cleared below; from then on totalWin gives 0.
    _endedTotal = _totalWin;
    _inBonusRun = false;
    _isBonusMode = false;
    _spinsWon = 0;
    _totalWin = 0;
}

void FreeSpinRun::playEndScreen(std::function<void()> onEnd) {
    if (_machine.freeSpins.endScreenCountsTotal) _cabinet.bonusOut->setLabelSchdule();
    playOnce(*_cabinet.bonusOut, std::move(onEnd));
}

void FreeSpinRun::playEndScreenUnseen(std::function<void()> onEnd) {
    playUnseen(*_cabinet.bonusOut, std::move(onEnd));
}

void FreeSpinRun::leaveBonusMode() {
    // end may have cleared this already, but it leaves the scenery as it is.
    _isBonusMode = false;
    playScenery("normal");
    showBonusScenery(false);
}

void FreeSpinRun::hideEndScreen() {
    _cabinet.gameUI->setWinMoneyNode(false);
    _cabinet.bonusOut->setVisible(false);
}

void FreeSpinRun::playScenery(std::string_view timeline) {
    if (!_machine.freeSpins.switchesScenery) return;
    Node& scenery = *_cabinet.backgroundAnimationNode;
    if (scenery.timelines().has(timeline)) scenery.playTimeline(timeline);
}

void FreeSpinRun::showBonusScenery(bool shown) {
    _cabinet.bonusIndicator->setVisible(shown);
    _cabinet.bonusBackground->setVisible(shown);
    _cabinet.normalBackground->setVisible(!shown);
}

}  // namespace vorpa
