/*
 * Takes a bet, has the server decide the spin and plays it out on the wheel. touchSpin posts the
 * bet and raises _isSpinning, which blocks betting, leaving and closing; requestSuccess books the
 * stake, turns the wheel and sets two timers, one for the payout and one for the share offer. The
 * flag falls when the payout starts or the request fails. After a payout _isSpun stays set, so
 * this popup spins once.
 */
#include "Classes/Bonuses/WheelOfLuck.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

constexpr const char* kShare = "res/Popup/fb_share_special.lytb";
// Six hours in seconds, the same length as the full wait that GameInfo holds for this wheel.
constexpr int kWait = 21'600;
constexpr float kWheelScale = 0.9f;
constexpr Seconds kPayoutDelay = 10;
constexpr Seconds kShareDelay = 12;
constexpr Color kSpentColor{140, 140, 140};
const WheelSpin kSpin{.wholeTurns = 10, .runUp = {{3, 1440, ease::quartIn}}, .landing = {6, 0, ease::quintOut}};

}  // namespace

// The balance is tested before the upper level step: level 12 with 80,000 chips gets 30,000, and
// with 100,000 it gets 50,000. Below level 5 the balance does not matter.
Chips WheelOfLuck::defaultBet(int level, Chips balance) {
    if (level < 5 || balance < 50'000) return 10'000;
    if (balance < 100'000) return 30'000;
    return level < 10 ? 10'000 : 50'000;
}

bool WheelOfLuck::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    return MemberBinder{name, node}("betList", _betList)("wheel", _wheel)("wheelDeco", _wheelDeco)(
               "betButton", _betButton)("spinButton", _spinButton)("spinButtonEffect", _spinButtonEffect)(
               "betMoneyLabel", _betMoneyLabel)("payoutBMLabel", _payoutBMLabel) ||
           SpecialBonus::onAssignMemberVariable(target, name, node);
}

Handler WheelOfLuck::onResolveControlSelector(Node* target, std::string_view name) {
    // touchBack is bound here so that the idle check comes before the base's touchBack().
    return HandlerBinder{this, name}("touchBack", &WheelOfLuck::touchBackWhenIdle)("touchBet", &WheelOfLuck::touchBet)(
               "touchBetAmount", &WheelOfLuck::touchBetAmount)("touchSpin", &WheelOfLuck::touchSpin)
        .orElse(SpecialBonus::onResolveControlSelector(target, name));
}

void WheelOfLuck::onNodeLoaded() {
    _luckWheel = Wheel{_wheel, rules::kLuckSegmentCount};
    _betList->setVisible(false);
    _payoutBMLabel->setAnchor({0.5, 0.5});
    _payoutBMLabel->setVisible(false);
}

void WheelOfLuck::onEnter() {
    SpecialBonus::onEnter();
    _payoutBMLabel->setOptions("res/BMFont/wheel_of_luck.plist", "wheel_num_");
    for (Node* part : {_wheel.get(), _wheelDeco.get()}) {
        part->setScale(0);
        part->run(act::scaleTo(0.3, kWheelScale));
    }
    const ServerValue userInfo = GameInfo::userInfo();
    _bet = defaultBet(userInfo["level"].toInt(), userInfo["balance"].toChips());
    showBet();
}

void WheelOfLuck::showBet() {
    _betMoneyLabel->setText(moneyString(_bet));
}

void WheelOfLuck::touchBetAmount(Node* sender) {
    if (_isSpinning || !sender) return;
    // The tag of a list entry is the bet itself in chips.
    _bet = sender->tag();
    showBet();
    _betList->setVisible(false);
}

void WheelOfLuck::touchSpin() {
    if (_isSpun || _isSpinning || isClosing()) return;
    if (GameInfo::userInfo()["balance"].toChips() < _bet) {
        showMessageBox({.message = "You need at least 10K chips\nto play this bonus game.",
                        .yes = YesButton::Ok,
                        .dim = true,
                        .noCoinText = true});
        return;
    }
    _betList->setVisible(false);
    _isSpinning = true;
    post("special", {{"kind", "wheel_of_luck"}, {"wheel_kind", 0}, {"bet", _bet}});
}

void WheelOfLuck::requestSuccess() {
    GameInfo::setWheelOfLuckLeftTime(kWait);
    playEffect(sounds::kLuckyWheelTurn);
    dispatch(events::kIncreaseMoney, {.balance = -_bet});
    const Chips win = response()["win_money"].toChips();
    // A segment that the wheel does not have is counted round the wheel.
    _luckWheel.spinTo(response()["wheel_index"].toInt(), kSpin);
    after("once1", kPayoutDelay, [this, win] {
        // Both flags change in the same step, so touchSpin finds no gap between the end of this
        // spin and the ban on another.
        _isSpun = true;
        _isSpinning = false;
        payOut(*_payoutBMLabel, win, [this, win] {
            _spinButton->setColor(kSpentColor);
            _spinButtonEffect->setVisible(false);
            showOutcome(win, "Next spin", &GameInfo::getWheelOfLuckLeftTime);
        });
    });
    after("once2", kShareDelay, [this] { shareTopPrize(); });
    // A wheel_of_luck member in the answer restarts the wait through GameInfo::store, so this late
    // call lets the server's value stand over the full six hours set at the top.
    GameInfo::setGameInfo(answer());
}

void WheelOfLuck::shareTopPrize() {
    // The share popup opens for segment 0 alone, whatever the amount won.
    if (_luckWheel.index() == 0) openPopup(kShare, {.showDim = true, .parent = this});
}

void WheelOfLuck::touchBackWhenIdle() {
    if (!_isSpinning) touchBack();
}

void WheelOfLuck::touchClose(Node* sender) {
    if (!_isSpinning) SpecialBonus::touchClose(sender);
}

void WheelOfLuck::fadeOutPopup() {
    SpecialBonus::fadeOutPopup();
    for (Node* part : {_wheel.get(), _wheelDeco.get()})
        part->run(act::scaleTo(0.3, 0));
}

}  // namespace vorpa
