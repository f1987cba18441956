/*
 * Drives the hub popup and what its games share: fading from one popup to another, paying out a
 * win and showing the outcome. Whether btnEarnChips was bound decides if an object is the hub, so
 * the layout's members must be bound before onNodeLoaded() and onEnter() ask. A handover opens the
 * new popup with skipOpenAnimation, which makes its onEnter() fade in while the old one fades out.
 */
#include "Classes/Bonuses/SpecialBonus.h"

#include "Classes/Bonuses/SpecialBonusButton.h"
#include "Classes/Core/Countdown.h"
#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Core/Text.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

constexpr Seconds kFadeTime = 0.3;
constexpr Seconds kLoopStart = 0.3;
constexpr Seconds kEntriesLoopStart = 0.4;
constexpr Vec2 kCoinStart{568, 120};
constexpr Seconds kOutcomeTick = 1;

}  // namespace

bool SpecialBonus::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("btnEarnChips", _btnEarnChips)("btnPlayDailyWin", _btnPlayDailyWin)(
        "btnWheelOfLuck", _btnWheelOfLuck)("btnRedOrBlue", _btnRedOrBlue)("btnWheelOfLuck2", _btnWheelOfLuck2)(
        "btnRedOrBlue2", _btnRedOrBlue2)("_outcomeLabel", _outcomeLabel);
}

Handler SpecialBonus::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchBack", &SpecialBonus::touchBack)(
               "touchEarnChips", &SpecialBonus::touchEarnChips)("touchWheelOfLuck", &SpecialBonus::touchWheelOfLuck)(
               "touchRedOrBlue", &SpecialBonus::touchRedOrBlue)("touchPlayDailyWin", &SpecialBonus::touchPlayDailyWin)
        .orElse(BasePopup::onResolveControlSelector(target, name));
}

void SpecialBonus::onNodeLoaded() {
    if (_outcomeLabel) _outcomeLabel->setVisible(false);
    if (!isHub()) return;
    // The countdown buttons send these events once their wait is over; until then both buttons
    // stay disabled.
    listen(events::kWheelOfLuck, [this] { _btnWheelOfLuck2->setEnabled(true); });
    listen(events::kRedOrBlue, [this] { _btnRedOrBlue2->setEnabled(true); });
    _btnWheelOfLuck2->setEnabled(false);
    _btnRedOrBlue2->setEnabled(false);
}

void SpecialBonus::onEnter() {
    showDim = true;
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
    // A popup that was handed over to starts its loops when the fade ends, so the timers below are
    // skipped.
    if (skipOpenAnimation) {
        setZOrder(1);
        return fadeInPopup();
    }
    if (!isHub()) return;
    after("startLoopAni1", kLoopStart, [this] { playTimeline("loop"); });
    after("startLoopAni2", kEntriesLoopStart, [this] { animateEntries("loop"); });
}

void SpecialBonus::animateEntries(std::string_view timeline) {
    if (!isHub()) return;
    for (SpecialBonusButton* entry :
         {_btnEarnChips.get(), _btnPlayDailyWin.get(), _btnWheelOfLuck.get(), _btnRedOrBlue.get()}) {
        entry->setAnimation(timeline);
    }
}

void SpecialBonus::fadeInPopup() {
    // touchClose() does nothing until fadeInAnimationEnd() drops this flag.
    _isFading = true;
    setOpacity(0);
    run(act::sequence({act::fadeIn(kFadeTime), act::call([this] { fadeInAnimationEnd(); })}));
    animateEntries("fade_in");
}

void SpecialBonus::fadeInAnimationEnd() {
    playTimeline("loop");
    _isFading = false;
    animateEntries("loop");
}

void SpecialBonus::fadeOutPopup() {
    animateEntries("fade_out");
    closeQuietlyWith(act::fadeOut(kFadeTime));
}

void SpecialBonus::handOverTo(std::string_view layout) {
    if (isClosing()) return;
    // This popup goes only if the new one opened, so a failure leaves the player where they were.
    if (openPopup(layout, {.skipOpenAnimation = true})) fadeOutPopup();
}

void SpecialBonus::touchClose(Node* sender) {
    if (!_isFading && takeOnce(sender)) BasePopup::close();
}

void SpecialBonus::touchEarnChips() {
    playButtonSound();
    GameInfo& info = GameInfo::getInstance();
    // Only 0 is replaced; a pending value already set is kept.
    if (info.offerwallPending == 0) info.offerwallPending = 1;
    info.offerwallPoints = 0;
    Indicator::showIndicator(this);
    // Without an offer wall nothing would ever take the indicator away.
    if (!host::callOffers()) Indicator::hideIndicator();
    close();
}

void SpecialBonus::payOut(BasePayoutMoney& label, Chips win, std::function<void()> beforeCoins) {
    label.setVisible(true);
    label.increaseTo(win);
    // The delayed steps hold their own reference, so the label lives until they have run.
    const Ref<BasePayoutMoney> shown{&label};
    // The win stands for 1 s, then waits 0.3 s and fades for 0.3 s, so beforeCoins and the coins
    // come about 1.6 s after the call. beforeCoins is called unchecked and must not be empty.
    after(1, [shown, win, beforeCoins = std::move(beforeCoins)] {
        shown->setCascade(true);
        shown->stopAllActions();
        shown->run(act::sequence({act::delay(0.3), act::fadeOut(0.3), act::call([shown, win, beforeCoins] {
                                      beforeCoins();
                                      shown->setVisible(false);
                                      // Restored once hidden, or the next payout would show a
                                      // transparent label.
                                      shown->setOpacity(255);
                                      CollectChipEffect::start(win, kCoinStart);
                                  }),
                                  act::delay(3)}));
    });
}

void SpecialBonus::showOutcome(Chips win, std::string_view round, int (*waitLeft)()) {
    if (!_outcomeLabel) return;
    const std::string paid = win > 0 ? "You won " + moneyString(win) + " chips!" : "No win this time.";
    // round is copied, because the ticker runs on after the caller's text may be gone, while
    // waitLeft is asked again at each tick so that the time runs down.
    const auto show = [this, paid, round = std::string{round}, waitLeft] {
        _outcomeLabel->setText(paid + "\n" + round + " in " + hoursMinutesAndSeconds(waitLeft()));
    };
    show();
    _outcomeLabel->setVisible(true);
    every("outcome", kOutcomeTick, show);
}

}  // namespace vorpa
