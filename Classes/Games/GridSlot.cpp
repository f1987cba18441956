#include "Classes/Games/GridSlot.h"

#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/Sounds.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/TimelinePlayer.h"

namespace vorpa {
namespace {

constexpr Seconds kLabelCount = 3;
/// The counter's show, before the win is counted.
constexpr Seconds kCounterShow = 3;
/// In free spins the counter waits for the held symbols to settle, and the count stays longer before its win.
constexpr Seconds kFreeSpinCounterDelay = 0.5;
constexpr Seconds kFreeSpinCounterShow = 4.5;
/// What a jackpot pays: the bet's part of it and the part that the pool pays.
constexpr std::string_view kBetPartOfJackpot = "bonus_money";
constexpr std::string_view kPoolPartOfJackpot = "jackpot_money";

int indexOf(int count) {
    return count - GridSlot::kLowestJackpot;
}

}  // namespace

GridSlot::GridSlot(const MachineDescription& description, const GridLook& look) : BaseSlot(description), _look(look) {}

bool GridSlot::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    for (int light = 0; light < std::ssize(_reelLights); ++light) {
        member(fmt::format("_reelLight{}", light + 1), _reelLights[light]);
    }
    for (int count = kLowestJackpot; count <= kHighestJackpot; ++count) {
        member(fmt::format("_jackpotLight{}", count), _jackpotLights[indexOf(count)]);
        member(fmt::format("_jackpotLabel{}", count), _jackpotLabels[indexOf(count)]);
    }
    return member || BaseSlot::onAssignMemberVariable(target, name, node);
}

void GridSlot::onNodeLoaded() {
    for (const Ref<BasePayoutMoney>& label : _jackpotLabels) {
        if (!label) continue;
        label->setOptions(_look.jackpotFont.sheet, _look.jackpotFont.framePrefix, false);
        label->setNumber(0);
    }
    BaseSlot::onNodeLoaded();
}

void GridSlot::prepare() {
    BaseSlot::prepare();
    for (const Ref<Node>& light : _reelLights) {
        if (light) light->setVisible(false);
    }
}

void GridSlot::onEnter() {
    BaseSlot::onEnter();
    // The labels count up from what they show to what the jackpots are worth with the pool that the entry told.
    writeJackpots();
}

Node* GridSlot::reelLight(rules::Cell cell) const {
    return _reelLights[3 * cell.row + cell.column].get();
}

bool GridSlot::isCellLit(rules::Cell cell) const {
    const Node* light = reelLight(cell);
    return light && light->isVisible();
}

void GridSlot::writeJackpots() {
    for (int count = kLowestJackpot; count <= kHighestJackpot; ++count) {
        countJackpotTo(count, jackpotOf(count));
    }
}

void GridSlot::countJackpotTo(int count, Chips worth) {
    BasePayoutMoney* label = _jackpotLabels[indexOf(count)].get();
    if (!label) return;
    // A label on its way to another amount turns to this one from where it has got to.
    const Chips shown = label->currentValue();
    const Chips heading = label->isCounting() ? label->targetValue() : shown;
    if (worth == heading) return;
    if (worth > shown) label->increaseTo(worth, shown, kLabelCount);
    if (worth < shown) label->decreaseTo(worth, shown, kLabelCount);
    if (worth == shown) label->stopCounting();
}

void GridSlot::changedBet(const BetChange& change) {
    BaseSlot::changedBet(change);
    writeJackpots();
}

void GridSlot::resumeFromEntry(const ServerValue& gameInfo) {
    _pool = gameInfo["jackpot_prize_pool"].toChips(_pool);
}

// A spin.

void GridSlot::startSpin() {
    BaseSlot::startSpin();
    for (const Ref<Node>& light : _reelLights) {
        if (light) light->setVisible(false);
    }
    for (const Ref<Node>& light : _jackpotLights) {
        if (light) light->setVisible(false);
    }
}

void GridSlot::receivedGameResult() {
    BaseSlot::receivedGameResult();
    const ServerValue answer = response();
    // The pool stays as it was when an answer leaves it out; a count that is left out is none.
    _pool = answer["jackpot_prize_pool"].toChips(_pool);
    _bonusCount = answer["bonus_count"].toInt(0);
}

void GridSlot::continueCheckGameResult() {
    const Chips win = shownWin();
    _lines->mark(evaluateLines(), _result.multiply);
    writeJackpots();
    dispatch(events::kRefreshGameTournamentUi);

    Seconds countShown = 0;
    if (winsJackpot()) {
        // The pool that the answer tells has already paid this jackpot, so its row would show a little less than the
        // jackpot paid; the row of the count shows what it paid.
        countJackpotTo(_bonusCount, _result.amount(kBetPartOfJackpot) + _result.amount(kPoolPartOfJackpot));
        // The jackpot symbols are marked by the count, beside the lines' cells.
        for (BaseIcon* icon : _reels->visibleIcons()) {
            if (icon->value == _look.jackpotSymbol) icon->isHit = true;
        }
        const bool inFreeSpins = _freeSpins.isBonusMode();
        after("showCounterDelaySchedule", inFreeSpins ? kFreeSpinCounterDelay : 0, [this] { showCounter(); });
        countShown = inFreeSpins ? kFreeSpinCounterShow : kCounterShow;
    }
    if (win > 0) showWinningSymbols();
    after("drawWinMoneyDelaySchedule", countShown, [this, win] {
        if (win > 0) countWin(win);
        endResult(win);
    });
}

void GridSlot::showCounter() {
    if (Node* light = _jackpotLights[indexOf(_bonusCount)].get()) light->setVisible(true);
    if (_counter) _counter->removeFromParent();
    _counter = readLayout(_look.counterLayout);
    after(_look.jackpotSoundDelay, [this] { playEffect(_look.jackpotSound); });
    if (!_counter) return;
    addChild(_counter);
    const auto removeCounter = [this] {
        if (!_counter) return;
        _counter->removeFromParent();
        _counter = nullptr;
    };
    const std::string timeline = fmt::format("{}_jackpot", _bonusCount);
    if (!_counter->timelines().has(timeline)) return removeCounter();
    _counter->playTimeline(timeline, removeCounter);
}

void GridSlot::showWinningSymbols() {
    BaseSlot::showWinningSymbols();
    for (int row = 0; row < _reels->rows(); ++row) {
        for (int column = 0; column < _reels->columns(); ++column) {
            const rules::Cell cell{row, column};
            if (Node* light = reelLight(cell)) light->setVisible(_reels->at(cell).isHit);
        }
    }
}

void GridSlot::showWinningIcon(BaseIcon& icon) {
    if (icon.value != _look.jackpotSymbol) return BaseSlot::showWinningIcon(icon);
    if (!isSuperFast()) animateJackpotSymbol(icon);
    icon.setHitColor();
}

}  // namespace vorpa
