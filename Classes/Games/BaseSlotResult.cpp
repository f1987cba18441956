/*
 * Carries a slot machine from a finished spin to the next one. The result is evaluated and marked,
 * its win counted and its popups raised; once the popup pass is over, `bonusProcessing` chooses
 * between a pause before play goes on, the way into free spins, and collecting the total of a run
 * that ends. The steps follow one another through timers and callbacks, so the state they share,
 * chiefly `_result`, `_freeSpins` and `_bonusOutQueued`, must be set before a step hands over to
 * the next.
 */
#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BaseSlot.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Rules/Bets.h"
#include "Rules/Levels.h"

namespace vorpa {
namespace {

constexpr Vec2 kTotalWinField{565, 30};
constexpr std::string_view kBonusInMusicTimer = "bonusInMusic";

constexpr Seconds kMultiplierDelay = 0.5;
constexpr Seconds kMultiplierDuration = 0.6;
constexpr Seconds kBannerDuration = 2;
/// A jackpot won in a round stays on show for so long.
constexpr Seconds kSceneryUnderScreen = 0.333;
constexpr std::string_view kBonusOutTimer = "startBonusOut";
constexpr std::string_view kNormalModeTimer = "prepareNormalMode";
constexpr std::string_view kNormalPlayTimer = "startNormalSpin";
constexpr Seconds kPauseAfterScreen = 1;
constexpr Seconds kCollectDuration = 2;

// How long a result stands before `checkAutoSpin`. The table below is indexed by the value of
// `_speed`, so its rows must keep the order of that enum.
struct Pause {
    Seconds afterWin;
    Seconds afterLoss;
};
/// By `SpinSpeed`.
constexpr Pause kPauses[]{{4, 0.5}, {3, 0.5}, {0.5, 0.3}};

}  // namespace

// Its result.

void BaseSlot::checkGameResult() {
    _reels->sortIconNode();
    continueCheckGameResult();
}

void BaseSlot::continueCheckGameResult() {
    const Chips win = shownWin();
    _lines->mark(evaluateLines(), _result.multiply);
    const bool lightsScatters = _description.freeSpins.announcedWithResult && entersBonus();
    // The hit flags must be in place before `showWin` or `showMarkedSymbols`, which choose by
    // `isHit` what to animate and what to dim.
    if (lightsScatters) markScatters();
    dispatch(events::kRefreshGameTournamentUi);

    if (win > 0) {
        showWin(win);
    } else if (lightsScatters) {
        showMarkedSymbols();
    } else if (_freeSpins.isBonusMode() && _description.rules.givesBackLosingSpin) {
        // A spin is given back only in bonus mode, and only when it neither won nor lit its
        // scatters.
        _freeSpins.addSpins(1);
    }
    // Waits as long as the count in `showWin` does. With a delay of zero everything runs within
    // this call, and the count still starts before the popups are raised.
    thenAfter(figureDelay(), [this, win] { endResult(win); });
}

// A delay of zero or less runs the step before this returns, so a caller must have its state ready
// by then.
void BaseSlot::thenAfter(Seconds delay, std::function<void()> step) {
    delay > 0 ? after(delay, std::move(step)) : step();
}

void BaseSlot::endResult(Chips win) {
    // Within a bonus run the field is left to `countWin` and `BonusModeWinMoneyEffect`, which also
    // add the win to the run's total.
    if (!_freeSpins.inBonusRun()) _cabinet.gameUI->setWinMoneyString(win);
    raisePopups();
    runPopupQueue();
}

rules::Window BaseSlot::prepareCalculateWinMoney() const {
    return _reels->window();
}

rules::Evaluation BaseSlot::evaluateLines() const {
    return rules::evaluate(*_playedRules, prepareCalculateWinMoney(), _result.multiply);
}

void BaseSlot::showWin(Chips win) {
    thenAfter(figureDelay(), [this, win] { countWin(win); });
    showWinningSymbols();
}

// Super-fast mode skips the counter. Within a bonus run the win must then be added to the total
// here, since no callback will do it; outside one nothing is left to do, as `endResult` writes the
// field and `bonusProcessing` asks for the top bar to be refreshed.
void BaseSlot::countWin(Chips win) {
    if (!isSuperFast()) {
        _winCounter.countUp(
            win, showMultiplier(),
            [=, this] { _freeSpins.inBonusRun() ? BonusModeWinMoneyEffect(win) : normalModeWinMoneyEffect(win); },
            _description.result.countUp);
    } else if (_freeSpins.inBonusRun()) {
        _freeSpins.addWin(win);
        _cabinet.gameUI->setWinMoneyString(win);
    }
}

void BaseSlot::showWinningSymbols() {
    for (BaseIcon* icon : _reels->visibleIcons()) {
        if (icon->isHit) {
            showWinningIcon(*icon);
        } else if (_description.result.dimsTheRest) {
            icon->setNoHitColor();
        }
    }
    showWinningLines();
    _audio.playWinEffect(isSuperFast());
}

// Only sets flags and clears none, so symbols that are already hit stay hit.
void BaseSlot::markScatters() {
    for (BaseIcon* icon : _reels->visibleIcons()) {
        if (_description.rules.scatters.contains(icon->value)) icon->isHit = true;
    }
}

void BaseSlot::showMarkedSymbols() {
    for (BaseIcon* icon : _reels->visibleIcons()) {
        icon->isHit ? icon->animate() : icon->setNoHitColor();
    }
}

// Bonus mode and auto play draw all lines together, and show nothing here if lines are not drawn.
// Otherwise the lines cycle, even undrawn ones if `cyclesUndrawnLines` is set.
void BaseSlot::showWinningLines() {
    const bool isDrawn = drawsLines();
    if (!isDrawn && !_description.result.cyclesUndrawnLines) return;
    if (_freeSpins.isBonusMode() || _autoPlay.isOn()) {
        if (isDrawn) _lines->drawAll(isSuperFast());
    } else {
        _lines->cycle(isSuperFast(), undimmedInCycle(), _description.result.linePeriod, isDrawn, lightsInCycle());
    }
}

// An empty set exempts no symbol from dimming; the scatters are exempt only when this result
// brings free spins.
rules::SymbolSet BaseSlot::undimmedInCycle() const {
    return _result.entersFreeSpins() ? _description.rules.scatters : rules::SymbolSet{};
}

// The return value tells the counter whether the win has a multiplier, and is true even when the
// machine has no timeline to play for it.
bool BaseSlot::showMultiplier() {
    const std::string& timeline = _description.multiplier.timeline;
    if (_lines->hasMultiplier() && !timeline.empty()) {
        after("eff_multi", kMultiplierDelay,
              [&] { _cabinet.multiplyEffect->runAnimationsSequenceNamed(timeline, 0, kMultiplierDuration); });
    }
    return _lines->hasMultiplier();
}

void BaseSlot::showWinningIcon(BaseIcon& icon) {
    const ResultShow& show = _description.result;
    // The speed picks which of two flags counts. Without its flag an icon below super-fast speed
    // gets nothing more, while a super-fast one may still get a still picture.
    if (isSuperFast() ? show.animatesWinsWhenSuperFast : show.animatesWinsBelowSuperFast) return icon.animate();
    if (!isSuperFast()) return;

    const MultiplierShow& multiplier = _description.multiplier;
    const auto picture = multiplier.superFastPictures.find(icon.multiply);
    // Both must hold: a picture for the icon's multiplier, and a symbol that is itself a
    // multiplier. An icon that merely carries the number keeps its own picture.
    if (picture == multiplier.superFastPictures.end() || !_description.rules.multipliers.contains(icon.value)) return;
    if (_freeSpins.isBonusMode() || !multiplier.picturesOnlyInFreeSpins) icon.setImage(picture->second);
}

// The balance is raised in the callback, so the top bar does not change until the counter has
// faded.
void BaseSlot::normalModeWinMoneyEffect(Chips win) {
    _winCounter.fadeAway([=, this] { collectWin(win, &CollectChipEffect::start, _winCounter.home()); });
}

void BaseSlot::collectWin(Chips win, void (*flight)(Chips, Vec2), Vec2 from) {
    // The coins carry nothing: the balance shows the win at once, as the server has it.
    flight(0, from);
    MoneyChange change;
    change.balance = _shownBalance.collect(win);
    dispatch(events::kIncreaseMoney, change);
}

void BaseSlot::BonusModeWinMoneyEffect(Chips win) {
    // The total grows at once, while the field waits for the drop to end; code that runs in
    // between must take the total from `_freeSpins`, not from the panel.
    _freeSpins.addWin(win);
    _winCounter.dropIntoTotal([=, this] { _cabinet.gameUI->setWinMoneyString(win); });
}

// `next` runs exactly once on the path taken here: at once for a win of zero or less, otherwise
// when the count ends, after the win has joined the run's total.
void BaseSlot::countRoundWin(Chips win, std::function<void()> next) {
    if (win <= 0) return next();
    _winCounter.countUp(
        win, false,
        [this, win, next = std::move(next)] {
            BonusModeWinMoneyEffect(win);
            next();
        },
        _description.result.countUp);
    _audio.playWinEffect(isSuperFast());
}

void BaseSlot::showLevelUpPopup() {
    dispatch(events::kRefreshTopMenuInfo);
}

void BaseSlot::raisePopups() {
    // Wins inside a run raise no big win of their own; `raiseBonusOutPopups` measures the whole
    // run instead.
    if (!_freeSpins.inBonusRun()) raiseBigWin(_result.winMoney + _result.extraWin);
    const rules::Symbol symbol = _lines->evaluation().fiveOfAKind;
    if (symbol != rules::kNoSymbol && _description.result.celebratesFiveOfAKind) {
        _popups.raise(GamePopup::FiveKind, {.picture = fiveOfAKindImagePathWithValue(symbol)});
    }
    raiseTicketAndPrize(_result.ticket);
}

void BaseSlot::raiseTicketAndPrize(std::optional<int> ticket) {
    if (ticket) _popups.raise(GamePopup::GetTicket, {.count = *ticket});
    if (GameInfo::geti("show_tournament_prize") == 1) _popups.raise(GamePopup::TournamentCollect);
}

void BaseSlot::raiseBigWin(Chips win) {
    if (const std::optional<Achievement> bigOne = bigWinBy(win, _description.bigWins)) {
        _popups.raise(GamePopup::BigWin, *bigOne);
    }
}

// The same win ranks differently by unit: 1000 chips at a total bet of 100 are 10 total bets, but
// 200 line bets if the line bet is 5.
std::optional<Achievement> BaseSlot::bigWinBy(Chips win, const BigWinLimits& limits) const {
    return bigWin(win, limits.unit == rules::PayUnit::TotalBet ? _totalBet : lineBet(), limits);
}

std::string BaseSlot::fiveOfAKindImagePathWithValue(rules::Symbol symbol) const {
    const SymbolArt* art = _description.artOf(symbol);
    return art ? art->picture : "";
}

void BaseSlot::runPopupQueue() {
    _popups.beginPass();
    dispatch(events::kShowInGamePopupList);
}

void BaseSlot::showInGamePopupList() {
    // Until `advance` returns true the cycle stays in the popups and nothing below runs.
    if (!_popups.advance()) return;
    // Only now, since the level-up box would be hidden behind a big win.
    if (GameInfo::userInfo()["levelup"].toInt() != 0) showLevelUpPopup();
    bonusProcessing();
}

void BaseSlot::bonusProcessing() {
    const auto goOnAfter = [this](Seconds pause) {
        run(act::sequence({act::delay(pause), act::call([this] { checkAutoSpin(); })}));
    };
    ZvAudioEngine::getInstance().restoreMusic();
    // Set when `startBonusOut` put popups before the end of a run. The flag is left set, so that
    // the next `startBonusOut` knows the total is already collected.
    if (_bonusOutQueued) {
        collectBonusTotal();
        return goOnAfter(_description.freeSpins.collectedRunEndsAfter);
    }

    // Super-fast mode counts no win into the balance, so the top bar fetches it.
    if (isSuperFast() && (entersBonus() || !_freeSpins.inBonusRun())) dispatch(events::kRefreshTopMenuInfo);
    if (!entersBonus()) return goOnAfter(pauseAfterResult());
    // Machines that announce with the result have lit their scatters in `continueCheckGameResult`,
    // so they only wait here.
    if (!_description.freeSpins.announcedWithResult) announceBonus();
    after(_description.freeSpins.announcement, [this] { startBonusIn(); });
}

// With `pausesByOwnTotal` the evaluated lines decide, not the win shown. In the first row of
// `kPauses` a win holds the machine for 4 seconds and a loss for 0.5.
Seconds BaseSlot::pauseAfterResult() const {
    const bool hasWon = _description.pausesByOwnTotal ? _lines->evaluation().total > 0 : shownWin() > 0;
    const Pause& pause = kPauses[static_cast<int>(_speed)];
    return hasWon ? pause.afterWin : pause.afterLoss;
}

void BaseSlot::checkAutoSpin() {
    // Unlocks the bet as well, so it comes before `checkBeforeSpin`, which may start over with a
    // spin.
    setSpinning(false);
    _cabinet.gameUI->setBottomVisible(true);
    // The condition covers all three terms: spins left, bonus mode or a respin each keep the
    // machine going.
    _autoPlay.hasSpinsLeft() || _freeSpins.isBonusMode() || _isRespin ? checkBeforeSpin() : becomeIdle();
}

void BaseSlot::setSpinning(bool spinning) {
    _isSpinning = spinning;
    _cabinet.gameUI->isBetLocked = spinning;
}

void BaseSlot::becomeIdle() {
    _cabinet.gameUI->setRightVisible(true);
    _cabinet.gameUI->setSpinCountVisible(false);
    _shownBalance.reconcile();
    dispatch(events::kSpinStop);
}

// Free spins.

bool BaseSlot::entersBonus() const {
    return _result.entersFreeSpins() && (_description.rules.retriggers || !_freeSpins.isBonusMode());
}

void BaseSlot::announceBonus() {
    showTriggeringScatters(true);
}

// A negative `onlyRow` admits every row. With `onlyRow` 1, a scatter in row 0 is treated like any
// other symbol and dimmed unless it is hit. Without `animates` the scatters are left as they are
// and only the rest is dimmed.
void BaseSlot::showTriggeringScatters(bool animates) {
    const int scatterRow = _description.rules.scatterRule.onlyRow;
    for (int column = 0; column < _reels->columns(); ++column) {
        for (int row = 0; row < _reels->rows(); ++row) {
            BaseIcon& icon = _reels->at({row, column});
            if ((scatterRow < 0 || row == scatterRow) && _description.rules.scatters.contains(icon.value)) {
                if (!animates) continue;
                icon.setHitColor();
                _description.freeSpins.announcesWithWinTimeline ? icon.animate() : icon.animateOnce();
            } else if (!icon.isHit && _description.result.dimsTheRest) {
                icon.setNoHitColor();
            }
        }
    }
}

void BaseSlot::startBonusIn() {
    const FreeSpinStyle& style = _description.freeSpins;
    const bool isBanner = style.entry == FreeSpinEntry::Banner;
    _freeSpins.begin();
    if (style.hidesLinesAtEntry) _lines->clear();
    // A banner that comes up while bonus mode is on leaves the music alone.
    if (!isBanner || !_freeSpins.isBonusMode()) playBonusInMusicAfter(style.musicDelay);
    // The mode must change before `checkAutoSpin` runs. By default a banner changes it at 2
    // seconds, and the spin check follows at 2 + 1 = 3, the extra second coming from
    // `bonusInAnimationEnded`.
    after(style.modeChangeAt.value_or(isBanner ? kBannerDuration : kSceneryUnderScreen),
          [this] { prepareBonusMode(); });

    if (isBanner) {
        _freeSpins.playBanner();
        after(kBannerDuration, [this] { bonusInAnimationEnded(); });
    } else {
        _winCounter.hide();
        _freeSpins.playEntryScreen([this] { bonusInAnimationEnded(); }, entryTimeline());
    }
}

void BaseSlot::playBonusInMusicAfter(Seconds delay) {
    if (delay <= 0) return _audio.playBonusInMusic();
    after(kBonusInMusicTimer, delay, [this] { _audio.playBonusInMusic(); });
}

void BaseSlot::prepareBonusMode() {
    _freeSpins.enterBonusMode(_result.leftBonusSpin);
    _scatterCount = 0;
}

void BaseSlot::bonusInAnimationEnded() {
    after(kPauseAfterScreen, [this] {
        checkAutoSpin();
        _audio.playBonusBackgroundMusic();
    });
}

void BaseSlot::startBonusInWhenEnterGame() {
    const ServerValue run = GameInfo::getJSON("lastGameInfo");
    // Stored first, because `prepareBonusMode` takes the number of spins from `_result`.
    _result.leftBonusSpin = run["left_bonus_spin"].toInt();
    _freeSpins.resume();
    _audio.playBonusBackgroundMusic();
    const FreeSpinStyle& style = _description.freeSpins;
    // One kind of machine shows just the counter now and changes mode when the timer below fires;
    // the other changes mode at once.
    style.resumesModeAsItSpins ? _freeSpins.showCounter(_result.leftBonusSpin) : prepareBonusMode();
    resumeBet(run);
    after(kResumeTimer, style.resumeDelay, [this, &style] {
        if (style.resumesModeAsItSpins) prepareBonusMode();
        checkAutoSpin();
    });
}

void BaseSlot::resumeBet(const ServerValue& gameInfo) {
    GameUI& panels = *_cabinet.gameUI;
    const Chips bet = gameInfo["total_bet"].toChips();
    // A stored bet that the rules cannot read leaves the panel's bet as it was, but the panel is
    // locked either way.
    if (rules::readBet(_description.rules, bet)) panels.setTotalBet(bet);
    panels.isBetLocked = true;
    panels.setRightVisible(false);
}

// May run twice for one run. If the first pass raises popups, it queues them and stops;
// `bonusProcessing` then collects the total, and the second pass finds the flag, clears it and
// goes on to the end screen without collecting again.
void BaseSlot::startBonusOut() {
    const bool isCollected = std::exchange(_bonusOutQueued, false);
    _hasShownBonusOutPopups = isCollected;
    if (!isCollected && raiseBonusOutPopups()) {
        _bonusOutQueued = true;
        return runPopupQueue();
    }

    const FreeSpinStyle& style = _description.freeSpins;
    const bool isEmpty = !isCollected && _freeSpins.totalWin() <= 0;
    const bool showsTotal = !isEmpty || style.showsTotalOfZero;
    // Must precede `end`, since it reads `totalWin`; after the run has ended, `showEndScreen` asks
    // for `endedTotal`.
    if (showsTotal && !isCollected) collectBonusTotal();
    _freeSpins.end();
    if (isEmpty && !showsTotal && style.playsEndScreenUnseen) return endEmptyRunUnseen();
    const Seconds end = isEmpty ? style.emptyRunEndsAfter : style.endsAfterCollecting;
    if (end <= 0) return finishBonusRun(showsTotal);
    after(end, [=, this] { finishBonusRun(showsTotal); });
}

// The scenery changes back at 0.333 seconds, well before the unseen end screen starts at 2.
void BaseSlot::endEmptyRunUnseen() {
    after(kSceneryUnderScreen, [this] { prepareNormalMode(); });
    after(kBonusOutTimer, kCollectDuration,
          [this] { _freeSpins.playEndScreenUnseen([this] { bonusOutAnimationEnded(); }); });
}

void BaseSlot::finishBonusRun(bool showsTotal) {
    if (!showsTotal) {
        _winCounter.hide();
        prepareNormalMode();
        return bonusOutAnimationEnded();
    }
    showEndScreen(0);
}

// A `normalModeAfter` of zero or less changes the scenery before the end screen starts; a positive
// one changes it that many seconds later.
void BaseSlot::showEndScreen(Seconds normalModeAfter) {
    _winCounter.hide();
    if (normalModeAfter <= 0) prepareNormalMode();
    const FreeSpinStyle& style = _description.freeSpins;
    if (style.soundsEndOfEmptyRun || _freeSpins.endedTotal() > 0) _audio.playBonusOutMusic();
    if (normalModeAfter > 0) after(kNormalModeTimer, normalModeAfter, [this] { prepareNormalMode(); });
    const std::optional<Seconds> playsOnAt = style.playsOnAfterEndScreen;
    if (!playsOnAt) return _freeSpins.playEndScreen([this] { bonusOutAnimationEnded(); });
    // The callback is empty because the timer below resumes play; resuming from both would run
    // `checkAutoSpin` twice.
    _freeSpins.playEndScreen([] {});
    _cabinet.gameUI->setWinMoneyNode(false);
    after(kNormalPlayTimer, *playsOnAt, [this] {
        _freeSpins.hideEndScreen();
        playOnAfterBonusRun();
    });
}

bool BaseSlot::raiseBonusOutPopups() {
    if (_description.freeSpins.offersToShareLongRun && _freeSpins.spinsWon() >= rules::kSharedFreeSpinRun) {
        _popups.raise(GamePopup::LeftBonusSpin, {.count = _freeSpins.spinsWon()});
    }
    // In the line bets of the lines that the run played.
    if (const std::optional<Achievement> bigOne =
            bigWin(_freeSpins.totalWin(), _totalBet / _playedRules->lineCount())) {
        _popups.raise(GamePopup::BonusBigWin, *bigOne);
    }
    return !_popups.isEmpty();
}

// A total of zero or less sends no chips, yet the win field is still told to count down.
void BaseSlot::collectBonusTotal() {
    const Chips total = _freeSpins.totalWin();
    if (total > 0) CollectChipEffect::start(_shownBalance.collect(total), kTotalWinField);
    _cabinet.gameUI->decreaseWinMoney(true);
}

void BaseSlot::prepareNormalMode() {
    _freeSpins.leaveBonusMode();
    if (_autoPlay.hasSpinsLeft()) _cabinet.gameUI->setSpinCountVisible(true);
}

void BaseSlot::bonusOutAnimationEnded() {
    _freeSpins.hideEndScreen();
    after(kPauseAfterScreen, [this] { playOnAfterBonusRun(); });
}

void BaseSlot::playOnAfterBonusRun() {
    checkAutoSpin();
    _audio.playNormalBackgroundMusic();
}

}  // namespace vorpa
