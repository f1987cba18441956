/*
 * Writes the figures under the reels and passes the panel's taps on. The win has two fields, one
 * for a spin and one for a total, and setWinMoneyNode picks which of them is visible.
 * setWinMoneyString then reads that visibility to decide between showing a win at once and adding
 * it to a running count. Taps leave as events, apart from the bet, which also goes through gameUI,
 * so that pointer has to be set before a tap arrives.
 */
#include "Classes/Games/Panels/GameBottomUI.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Core/Text.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

constexpr float kWinScale = 1.2f;
/// The room that the win fields' plate leaves the figure, beside the caption.
constexpr float kWinWidth = 246;

// The count is stopped first, so that one still under way does not go on from the old figure.
void showAtOnce(BasePayoutMoney& label, Chips amount) {
    label.stopCounting();
    label.setNumber(amount);
}

}  // namespace

bool GameBottomUI::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_nodeWinMoney", _nodeWinMoney)("_nodeTotalWinMoney", _nodeTotalWinMoney)(
        "_spinCountUI", _spinCountUI)("_labelWinMoney", _labelWinMoney)("_labelTotalWinMoney", _labelTotalWinMoney)(
        "_labelSpinCount", _labelSpinCount)("_labelBetMoney", _labelBetMoney)("_spinLeftSprite", _spinLeftSprite);
}

Handler GameBottomUI::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchStop", &GameBottomUI::touchStop)("touchBet", &GameBottomUI::touchBet)(
        "touchPayTable", &GameBottomUI::touchPayTable);
}

void GameBottomUI::onNodeLoaded() {
    _labelWinMoney->setOptions("res/BMFont/total_win_money.plist", "total_win_money_");
    _labelTotalWinMoney->setOptions("res/BMFont/win_money.plist", "win_money_");
    for (BasePayoutMoney* label : {_labelWinMoney.get(), _labelTotalWinMoney.get()}) {
        label->setScale(kWinScale);
        // The width limit is divided by the scale, as the label is drawn enlarged: 246 / 1.2 gives
        // 205 units, which fill 246 on the plate.
        label->setMaxWidth(kWinWidth / kWinScale);
    }
    _labelWinMoney->setNumber(0);
}

// Needs setWinMoneyNode to have chosen a field; with both nodes hidden the amount is dropped.
void GameBottomUI::setWinMoneyString(Chips amount) {
    if (_nodeWinMoney->isVisible()) {
        showAtOnce(*_labelWinMoney, amount);
    } else if (_nodeTotalWinMoney->isVisible()) {
        // A win that comes while the last one is still counting is added to all of that one.
        const Chips shown = _labelTotalWinMoney->currentValue();
        // With 300 shown on the way to 500, a further win of 200 makes the target 700, and the
        // count goes on from 300 without a jump.
        _labelTotalWinMoney->increaseTo(std::max(shown, _labelTotalWinMoney->targetValue()) + amount, shown);
    }
}

void GameBottomUI::setWinMoneyNode(bool total) {
    _nodeTotalWinMoney->setVisible(total);
    _labelTotalWinMoney->setVisible(total);
    _nodeWinMoney->setVisible(!total);
    _labelWinMoney->setVisible(!total);
    showAtOnce(*_labelWinMoney, 0);
    showAtOnce(*_labelTotalWinMoney, 0);
}

// Counts down from the figure now on show, which may be short of its target if the label was still
// counting up.
void GameBottomUI::decreaseWinMoney(bool total) {
    BasePayoutMoney& label = total ? *_labelTotalWinMoney : *_labelWinMoney;
    label.decreaseTo(0, label.currentValue(), BasePayoutMoney::kCountDuration);
}

void GameBottomUI::setBetMoneyString(Chips totalBet) {
    _labelBetMoney->setText(moneyString(totalBet, false, true));
}

void GameBottomUI::setSpinCount(int count) {
    _labelSpinCount->setText(count == GameUI::kEndlessSpins ? "∞" : Std::to_string(count));
    _spinLeftSprite->setImage(count == 1 ? "btn_spinleft_03.png" : "btn_spinleft_01.png");
}

void GameBottomUI::touchStop() {
    playButtonSound();
    dispatch(events::kTouchStop);
}

// No sound is played here, because gameUI->touchBet() plays it. The event goes out even when a
// locked bet keeps the chooser shut.
void GameBottomUI::touchBet() {
    gameUI->touchBet();
    dispatch(events::kTouchBet);
}

void GameBottomUI::touchPayTable() {
    playButtonSound();
    dispatch(events::kTouchPayTable);
}

}  // namespace vorpa
