/*
 * Counts a bonus button down to its ready text. Subclasses pass in the function that gives the
 * time left, the text and the event; onEnter() reads the time once, and update() then works from
 * the Countdown every 0.1 s.
 */
#include "Classes/Bonuses/SpecialBonusButton.h"

#include "Classes/Core/GameInfo.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {
namespace {

constexpr Seconds kTick = 0.1;
constexpr float kReadyScale = 0.8f;

}  // namespace

bool BonusCountdownButton::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_leftTimeLabel", _leftTimeLabel);
}

void BonusCountdownButton::onEnter() {
    SpecialBonusButton::onEnter();
    _wait = Countdown{_terms.leftTime()};
    update();
    every("update", kTick, [this] { update(); });
}

void BonusCountdownButton::update() {
    if (const int left = _wait.left(); left > 0) {
        _leftTimeLabel->setText(hoursMinutesAndSeconds(left));
        _leftTimeLabel->setScale(1);
    } else {
        _leftTimeLabel->setText(_terms.readyText);
        _leftTimeLabel->setScale(kReadyScale);
        // Sent again at every tick while the wait is over, so a listener must bear repeats, as
        // enabling a button does.
        dispatch(_terms.ready);
    }
}

WheelOfLuckButton::WheelOfLuckButton()
    : BonusCountdownButton({&GameInfo::getWheelOfLuckLeftTime, "SPIN NOW", events::kWheelOfLuck}) {}

RedOrBlueButton::RedOrBlueButton()
    : BonusCountdownButton({&GameInfo::getRedOrBlueLeftTime, "PLAY NOW", events::kRedOrBlue}) {}

}  // namespace vorpa
