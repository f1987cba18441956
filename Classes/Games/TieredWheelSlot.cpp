/*
 * Carries a round from the wheel's rest to the machine's next step: it lights the cell, counts its
 * coins or plays its jackpot's show, opens the turn's popups and hands over to `afterWheelResult`.
 * Both ways end in `settleTurn`, which raises `_isTurnSettling` and runs the popup queue;
 * `bonusProcessing` lowers the flag and goes on with the wheel. A pool told by an answer waits in
 * `_jackpotPool` until `updateGrandLabel` is next called. `_wheel` and the node references have to
 * be filled before these methods run.
 */
#include "Classes/Games/TieredWheelSlot.h"

#include <algorithm>
#include <utility>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Text.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Games/BuiltCabinet.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Games/SpinResult.h"
#include "Classes/Games/TimedScript.h"
#include "Classes/Widgets/BaseAnimationNode.h"

namespace vorpa {
namespace {

/// Where the jackpot's figure stands in its effect, and where it sinks into the TOTAL WIN field.
constexpr Vec2 kFigureHome{568, 160};
constexpr Vec2 kFigureDown{568, 20};
constexpr Vec2 kFigureGone{568, 37};
constexpr Seconds kFigureFall = 1;
constexpr Seconds kFigureShrink = 0.5;
constexpr float kFigureSmall = 0.3F;
constexpr float kFigureEasing = 3;
constexpr Seconds kFigureFade = 0.3;
/// The grand jackpot's label rolls to a new amount over this long.
constexpr Seconds kGrandLabelCount = 3;

}  // namespace

TieredWheelSlot::TieredWheelSlot(const MachineDescription& description, JackpotShow jackpotShow,
                                 std::optional<std::array<int, TieredWheel::kPanels>> restingCodes)
    : BaseSlot(description), _jackpotShow(jackpotShow), _restingCodes(restingCodes) {
    _round = &_wheelRound;
}

int TieredWheelSlot::shownScreen() const {
    return BuiltCabinet::shownScreen(*_cabinet.gameBasePositionNode);
}

void TieredWheelSlot::scrollTo(int screen, Seconds time) {
    BuiltCabinet::scrollTo(*_cabinet.gameBasePositionNode, screen, time);
}

void TieredWheelSlot::onEnter() {
    // Kept in the shared state too, as the machine's own pool.
    _jackpotPool = GameInfo::getJSON("lastGameInfo")["jackpot_prize_pool"].toChips();
    // `readJackpotPool` later changes `_jackpotPool` alone, so this entry keeps the pool as it was
    // on entering.
    GameInfo::set(_description.name + "JackpotPrizePool", _jackpotPool);
    updateGrandLabel();
    BaseSlot::onEnter();
}

void TieredWheelSlot::receivedGameResult() {
    BaseSlot::receivedGameResult();
    readJackpotPool(response());
}

void TieredWheelSlot::readJackpotPool(const ServerValue& response) {
    // An answer without a pool leaves the last one standing. The entry's pool does not go through
    // `poolOfAnswer`; those of later answers do.
    if (response.has("jackpot_prize_pool")) _jackpotPool = poolOfAnswer(response["jackpot_prize_pool"].toChips());
}

void TieredWheelSlot::readTurn(const ServerValue& response) {
    readJackpotPool(response);
    // A local result is enough, since the ticket is all that is kept. A turn without one clears
    // `_turnTicket`.
    SpinResult turn;
    turn.read(response);
    _turnTicket = turn.ticket;
}

void TieredWheelSlot::changedBet(const BetChange& change) {
    BaseSlot::changedBet(change);
    updateGrandLabel();
    // During a round the panels belong to the turn in progress, so the new bet must not redraw
    // them with the lowest tier.
    if (!isInRound()) _wheel->showTier(0, _totalBet, _restingCodes);
}

void TieredWheelSlot::prepareNormalMode() {
    BaseSlot::prepareNormalMode();
    _wheelTier = 0;
    showRestingWheel();
}

void TieredWheelSlot::showRestingWheel() {
    _wheelUi->runAnimationsSequenceNamed(_wheel->doorTimeline(0, "none"));
    _wheel->showTier(0, _totalBet, _restingCodes);
}

void TieredWheelSlot::holdReels(bool held) {
    // Longer than any spin.
    constexpr int kHeldStopTime = 9999;
    // Letting go writes the default stop time, not the one from before, so a column's own setting
    // does not outlive a hold.
    for (int column = 0; column < _reels->columns(); ++column) {
        (*_reels)[column].motion.stopTime = held ? kHeldStopTime : Reel::kDefaultStopTime;
    }
}

void TieredWheelSlot::updateGrandLabel() {
    BaseBMLabel& label = *_grandLabel;
    const Chips shown = grandJackpot();
    const Chips current = label.currentValue();
    // The target comes first, then the start: from 100 to 250 the label gets `increaseTo(250, 100,
    // 3)`. Equal amounts start no roll.
    if (shown < current) label.decreaseTo(shown, current, kGrandLabelCount);
    if (shown > current) label.increaseTo(shown, current, kGrandLabelCount);
}

bool TieredWheelSlot::resumeRound(const ServerValue& gameInfo, int kind, std::initializer_list<int> roundKinds) {
    // An unknown kind returns before anything is touched, so the caller can go on with a plain
    // entry.
    if (std::ranges::find(roundKinds, kind) == roundKinds.end()) return false;
    setSpinning(true);
    // The bet comes back before the label is updated, because the grand jackpot is worked out for
    // the present bet.
    resumeBet(gameInfo);
    updateGrandLabel();
    _freeSpins.resume();
    _freeSpins.enterBonusMode(gameInfo["left_bonus_spin"].toInt());
    return true;
}

void TieredWheelSlot::showWheelResult() {
    updateGrandLabel();
    _wheel->middle().setHitColor();
    const WheelAnswer& answer = _wheel->answer();
    // A jackpot takes over the turn: `answer.win` is not counted as well, and `showJackpot` calls
    // `settleTurn` itself once its show ends.
    if (answer.jackpot > 0) return showJackpot(answer.jackpot);
    if (isSuperFast() && answer.win > 0) {
        // No figure counts them: the round's total takes them at once.
        _freeSpins.addWin(answer.win);
        _cabinet.gameUI->setWinMoneyString(answer.win);
        _audio.playWinEffect(true);
    } else {
        // The coins count into the round's total while the round goes on.
        countRoundWin(answer.win, [] {});
    }
    settleTurn();
}

void TieredWheelSlot::settleTurn() {
    // The exchange empties `_turnTicket`, so one ticket raises one popup.
    raiseTicketAndPrize(std::exchange(_turnTicket, std::nullopt));
    // Set before the queue runs, so that `bonusProcessing` finds it even if the queue ends at
    // once.
    _isTurnSettling = true;
    runPopupQueue();
}

void TieredWheelSlot::bonusProcessing() {
    if (!std::exchange(_isTurnSettling, false)) return BaseSlot::bonusProcessing();
    ZvAudioEngine::getInstance().restoreMusic();
    afterWheelResult();
}

/// The jackpot waits in the round's total, which the round's end pays.
void TieredWheelSlot::showJackpot(Chips jackpot) {
    const int tier = turnedTier();
    // The total takes the jackpot before the show starts; the TOTAL WIN field shows it at
    // `landedAt`.
    _freeSpins.addWin(jackpot);
    playJackpotSound(tier);
    BaseAnimationNode& effect = *_jackpotEffect;
    BaseBMLabel& figure = *_jackpotWinLabel;
    const JackpotShow& show = _jackpotShow;
    // The flight lasts 1 + 0.3 seconds. From the default `flightAt` of 11 it is over at 12.3,
    // shortly before `landedAt` at 12.5; other times should leave the same room.
    const auto flyDown = [&figure] {
        figure.run(act::sequence({
            act::parallel({act::moveTo(kFigureFall, kFigureDown), act::scaleTo(kFigureShrink, kFigureSmall)})
                .eased(ease::in(kFigureEasing)),
            act::parallel({act::moveTo(kFigureFade, kFigureGone), act::fadeOut(kFigureFade)}),
        }));
    };
    // The flight leaves the figure small, faded and low, so it is put back here, hidden, for the
    // next jackpot.
    const auto land = [this, &figure, jackpot] {
        figure.stopAllActions();
        figure.setPosition(kFigureHome);
        figure.setScale(1);
        figure.setVisible(false);
        figure.setOpacity(255);
        _cabinet.gameUI->setWinMoneyString(jackpot);
    };
    // The steps run after this method has returned. `effect` and `figure` refer to nodes that the
    // members hold, while the tier, the jackpot and the times are copied.
    play(*this, {
                    {show.effectAt,
                     [this, &effect, shown = jackpotEffectTier(tier)] {
                         effect.setVisible(true);
                         if (shown >= 0 && shown < _wheel->tierCount())
                             effect.runAnimationsSequenceNamed(_wheel->tierWord(shown));
                     }},
                    {show.figureAt,
                     [&figure, jackpot, show] {
                         figure.setVisible(true);
                         figure.increaseTo(jackpot, 0, show.countTime);
                     }},
                    {show.flightAt, flyDown},
                    {show.landedAt, land},
                    {show.endsAt,
                     [this, &effect] {
                         effect.setVisible(false);
                         settleTurn();
                     }},
                });
}

}  // namespace vorpa
