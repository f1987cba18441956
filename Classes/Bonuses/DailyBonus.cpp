/*
 * Plays one round of the two bonus wheels. open() starts the new wait and adds the layer,
 * onEnter() brings it in and then asks the server, and requestSuccess() checks the answer, fills
 * in the prize and starts the turn. Timers lead on to showLanding() and showResult(), and
 * handOver() passes the prize to the result popup. A refused or unusable answer goes to giveUp()
 * instead, which puts the earlier wait back.
 */
#include "Classes/Bonuses/DailyBonus.h"

#include "Classes/Bonuses/VorpaBonusResult.h"
#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Core/Text.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/Wheel.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Rules/DailyBonus.h"

namespace vorpa {
namespace {

constexpr Seconds kOpenTime = 0.3;
constexpr Seconds kRestTime = 2;
// In seconds: 12 * 60 * 60.
constexpr int kWait = 43'200;
constexpr const char* kMaxPrizeShare = "res/Popup/fb_share_wheelmax.lytb";
constexpr int kMaxPrizeShareZ = 10;
constexpr const char* kSpinSound = "res/DailyWheel/eff_wheel_spin.mp3";
constexpr const char* kStopSound = "res/DailyWheel/eff_wheel_stop.mp3";

/// One wheel's way to its segment: a short pull back, the long turn, a settle against the pointer.
WheelSpin dailySpin(Seconds lead, float pullBack, int wholeTurns, float turnTime, float settle) {
    return {.wholeTurns = wholeTurns,
            .lead = lead,
            .runUp = {{0.5, pullBack, ease::out(1.5)}},
            .landing = {turnTime, 0, ease::out(1.5)},
            .settle = {{0.3, settle, ease::out(2.5)}}};
}

// The fallback of -1 fails the range test, so what passes is a present index from 0 to
// kDailySegmentCount - 1. The first test asks whether the value is there, not whether it is
// nonzero, since 0 is a real segment.
bool isSegment(const ServerValue& index) {
    return index && index.toInt(-1) >= 0 && index.toInt(-1) < rules::kDailySegmentCount;
}

}  // namespace

DailyBonus* DailyBonus::open(Node& parent, int zOrder) {
    // Read before the next line overwrites it, so that giveUp() has something to restore.
    const int previousWait = GameInfo::getVorpaBonusLeftTime();
    GameInfo::setVorpaBonusLeftTime(kWait);
    const Ref<DailyBonus> wheel = readLayout<DailyBonus>(kLayout);
    if (!wheel) return nullptr;
    wheel->_previousWait = previousWait;
    wheel->setPosition(wheel->cornerFor(kOpeningPoint));
    return parent.addChild(wheel, zOrder);
}

Vec2 DailyBonus::cornerFor(Vec2 centre) const {
    // With a content size of 960 by 640, for example, the centre (820, 170) gives the corner (340,
    // -150).
    return centre - Vec2{contentSize().width / 2, contentSize().height / 2};
}

bool DailyBonus::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    // The texts must match the variable names in the layout. showLanding() copes without the last
    // two.
    return MemberBinder{name, node}("_firstWheel", _firstWheel)("_secondWheel", _secondWheel)(
        "_landingMarks", _landingMarks)("_paidLabel", _paidLabel);
}

void DailyBonus::onEnter() {
    NetworkLayer::onEnter();
    // The event ends the round just when showResult() has opened the share popup; at other times
    // the flag makes it count for nothing.
    listen(events::kWheelMaxPrizeClose, [this] {
        if (_waitsForShare) handOver();
    });
    setScale(0.1f);
    run(act::parallel({act::moveTo(kOpenTime, cornerFor(kScreenCenter)), act::scaleTo(kOpenTime, 1)}));
    // The request waits for the opening move to finish, so the answer cannot start the wheels
    // while the layer is still growing.
    after(kOpenTime, [this] { startSpin(); });
}

void DailyBonus::startSpin() {
    post("receive", {{"kind", "daily_spin"},
                     {"active_friends_count", GameInfo::get("active_friends_count")},
                     {"inactive_friends_count", GameInfo::get("inactive_friends_count")}});
    Indicator::showIndicator(this);
}

void DailyBonus::requestSuccess() {
    const ServerValue answer = response();
    // A wheel cannot stop on a segment that it does not have.
    if (!isSegment(answer["first_index"]) || !isSegment(answer["second_index"])) return giveUp();
    firstIndex = answer["first_index"].toInt();
    secondIndex = answer["second_index"].toInt();
    // When the answer lacks this field, the value already in GameInfo stays.
    if (answer["is_respin"]) GameInfo::set("canDailyBonusRespin", answer["is_respin"].toInt());

    DailyBonusPrize& prize = _prize;
    prize.rouletteWin = answer["win"].toChips();
    prize.levelBonus = answer["level_bonus"].toChips();
    prize.respinBonus = answer["rispin_bonus"].toChips();
    prize.friendsBonus = answer["friends_bonus"].toChips();
    const Chips sum = prize.rouletteWin + prize.levelBonus + prize.friendsBonus + prize.respinBonus;
    // The VIP part depends on the other four, so their sum must be complete first. Parts of 1,000,
    // 200, 300 and 0 make a sum of 1,500; if the rule then gives 150, the total is 1,650.
    prize.vipBonus = rules::dailyVipBonus(sum, answer["vip_bonus"].toChips());
    prize.totalBonus = sum + prize.vipBonus;

    // The prize is complete by now, because the timers set in spin() read it later.
    spin(firstIndex, secondIndex);
    dispatch(events::kGetVorpaBonus);
    Indicator::hideIndicator();
}

void DailyBonus::spin(int first, int second) {
    // The turn times are worked out in single precision, as the wheels have always turned.
    const float firstTime = 4.0f + static_cast<float>(2 * first + 8) / 30.0f;
    // If both wheels stop on segment 3, the first turn takes 4 + 14 / 30, about 4.47 seconds, and
    // this one 6 + 21 / 700 = 6.03 seconds.
    const float secondTime = 6.0f + static_cast<float>(3 * (second + 4)) / 700.0f;
    playEffect(kSpinSound);
    Wheel{_firstWheel, rules::kDailySegmentCount}.spinTo(first, dailySpin(0, -15, 8, firstTime, -3));
    // The second wheel sets the time for what follows, as it starts a second later and turns
    // longer. With both on segment 3, lead, pull-back, turn and settle add up to about 5.27
    // seconds for the first and 7.83 for this one.
    const Seconds rests =
        Wheel{_secondWheel, rules::kDailySegmentCount}.spinTo(second, dailySpin(1, -30, 18, secondTime, -6));
    // The result waits a moment with both wheels at rest.
    after(rests, [this] { showLanding(); });
    after(rests + kRestTime, [this] { showResult(); });
}

void DailyBonus::showLanding() {
    if (_landingMarks) _landingMarks->setVisible(true);
    if (!_paidLabel) return;
    _paidLabel->setText("WHEEL WIN " + moneyString(_prize.rouletteWin, true));
    _paidLabel->setVisible(true);
}

void DailyBonus::showResult() {
    playEffect(kStopSound);
    // Segment 0 on both wheels is the top prize. The round then waits for the share popup to
    // close; if that popup did not open, no closing event would come, so the prize is handed over
    // at once.
    if (firstIndex == 0 && secondIndex == 0) {
        _waitsForShare = openPopup(kMaxPrizeShare, {.showDim = true, .zOrder = kMaxPrizeShareZ}) != nullptr;
        if (!_waitsForShare) handOver();
    } else {
        handOver();
    }
}

void DailyBonus::handOver() {
    // exchange() returns the old flag and sets it, so a second call, such as from a repeated
    // closing event, opens no second result popup.
    if (std::exchange(_handedOver, true)) return;
    openPopup<VorpaBonusResult>(VorpaBonusResult::kLayout, {},
                                [this](VorpaBonusResult& result) { result.setPrize(_prize); });
    close();
}

void DailyBonus::close() {
    // The reminder needs the player's push option and a prize without a respin bonus. It is set
    // for the time left of the wait that open() started.
    if (GameInfo::getJSON("optionInfo")["push"].toBool() && _prize.respinBonus == 0) {
        host::setLocalNotification(host::Reminder::VorpaBonus, GameInfo::getVorpaBonusLeftTime());
    }
    // Comes last, since the parent may hold the last reference to this layer.
    removeFromParent();
}

void DailyBonus::giveUp() {
    Indicator::hideIndicator();
    GameInfo::setVorpaBonusLeftTime(_previousWait);
    // No result popup follows on this path, so the end of the bonus is announced from here;
    // close() does not send this event.
    dispatch(events::kVorpaBounsEnd);
    removeFromParent();
}

}  // namespace vorpa
