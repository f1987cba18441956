#include "Classes/Bonuses/DailyBonus.h"

#include "Classes/Bonuses/VorpaBonusResult.h"
#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Core/Text.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Rules/DailyBonus.h"

namespace vorpa {
namespace {

constexpr Seconds kOpenTime = 0.3;
constexpr int kSpinTag = 9999;
constexpr Seconds kRestTime = 2;
constexpr int kWait = 43'200;
constexpr const char* kMaxPrizeShare = "res/Popup/fb_share_wheelmax.lytb";
constexpr int kMaxPrizeShareZ = 10;
constexpr const char* kSpinSound = "res/DailyWheel/eff_wheel_spin.mp3";
constexpr const char* kStopSound = "res/DailyWheel/eff_wheel_stop.mp3";

/// One wheel's way to its segment: a short pull back, the long turn, a settle against the pointer.
struct WheelTurn {
    Seconds lead;
    float pullBack;
    float fullTurns;
    float turnTime;  ///< in single precision, as the wheels have always turned
    float settle;
};

Action turnTo(const WheelTurn& turn, int index) {
    const float settle = turn.settle;
    return act::sequence({
        act::delay(turn.lead),
        act::rotateBy(0.5, turn.pullBack).eased(ease::out(1.5)),
        act::rotateBy(turn.turnTime, turn.fullTurns - turn.pullBack - settle + rules::kDailySegmentDegrees * index)
            .eased(ease::out(1.5)),
        act::rotateBy(0.3, settle).eased(ease::out(2.5)),
    });
}

bool isSegment(const ServerValue& index) {
    return index && index.toInt(-1) >= 0 && index.toInt(-1) < rules::kDailySegmentCount;
}

}  // namespace

DailyBonus* DailyBonus::open(Node& parent, int zOrder) {
    const int previousWait = GameInfo::getVorpaBonusLeftTime();
    GameInfo::setVorpaBonusLeftTime(kWait);
    const Ref<DailyBonus> wheel = readLayout<DailyBonus>(kLayout);
    if (!wheel) return nullptr;
    wheel->_previousWait = previousWait;
    wheel->setPosition(wheel->cornerFor(kOpeningPoint));
    return parent.addChild(wheel, zOrder);
}

Vec2 DailyBonus::cornerFor(Vec2 centre) const {
    return centre - Vec2{contentSize().width / 2, contentSize().height / 2};
}

bool DailyBonus::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_firstWheel", _firstWheel)("_secondWheel", _secondWheel)(
        "_landingMarks", _landingMarks)("_paidLabel", _paidLabel);
}

void DailyBonus::onEnter() {
    NetworkLayer::onEnter();
    listen(events::kWheelMaxPrizeClose, [this] {
        if (_waitsForShare) handOver();
    });
    setScale(0.1f);
    run(act::parallel({act::moveTo(kOpenTime, cornerFor(kScreenCenter)), act::scaleTo(kOpenTime, 1)}));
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
    if (answer["is_respin"]) GameInfo::set("canDailyBonusRespin", answer["is_respin"].toInt());

    DailyBonusPrize& prize = _prize;
    prize.rouletteWin = answer["win"].toChips();
    prize.levelBonus = answer["level_bonus"].toChips();
    prize.respinBonus = answer["rispin_bonus"].toChips();
    prize.friendsBonus = answer["friends_bonus"].toChips();
    const Chips sum = prize.rouletteWin + prize.levelBonus + prize.friendsBonus + prize.respinBonus;
    prize.vipBonus = rules::dailyVipBonus(sum, answer["vip_bonus"].toChips());
    prize.totalBonus = sum + prize.vipBonus;

    spin(firstIndex, secondIndex);
    dispatch(events::kGetVorpaBonus);
    Indicator::hideIndicator();
}

void DailyBonus::spin(int first, int second) {
    const WheelTurn firstTurn{0, -15, 2880, 4.0f + static_cast<float>(2 * first + 8) / 30.0f, -3};
    const WheelTurn secondTurn{1, -30, 6480, 6.0f + static_cast<float>(3 * (second + 4)) / 700.0f, -6};
    playEffect(kSpinSound);
    _firstWheel->run(turnTo(firstTurn, first), kSpinTag);
    const Action secondMotion = turnTo(secondTurn, second);
    _secondWheel->run(secondMotion, kSpinTag);
    // The result waits a moment with both wheels at rest.
    after(secondMotion.duration(), [this] { showLanding(); });
    after(secondMotion.duration() + kRestTime, [this] { showResult(); });
}

void DailyBonus::showLanding() {
    if (_landingMarks) _landingMarks->setVisible(true);
    if (!_paidLabel) return;
    _paidLabel->setText("WHEEL WIN " + moneyString(_prize.rouletteWin, true));
    _paidLabel->setVisible(true);
}

void DailyBonus::showResult() {
    playEffect(kStopSound);
    if (firstIndex == 0 && secondIndex == 0) {
        _waitsForShare = openPopup(kMaxPrizeShare, {.showDim = true, .zOrder = kMaxPrizeShareZ}) != nullptr;
        if (!_waitsForShare) handOver();
    } else {
        handOver();
    }
}

void DailyBonus::handOver() {
    if (std::exchange(_handedOver, true)) return;
    openPopup<VorpaBonusResult>(VorpaBonusResult::kLayout, {},
                                [this](VorpaBonusResult& result) { result.setPrize(_prize); });
    close();
}

void DailyBonus::close() {
    if (GameInfo::getJSON("optionInfo")["push"].toBool() && _prize.respinBonus == 0) {
        host::setLocalNotification(host::Reminder::VorpaBonus, GameInfo::getVorpaBonusLeftTime());
    }
    removeFromParent();
}

void DailyBonus::giveUp() {
    Indicator::hideIndicator();
    GameInfo::setVorpaBonusLeftTime(_previousWait);
    dispatch(events::kVorpaBounsEnd);
    removeFromParent();
}

}  // namespace vorpa
