/*
 * Brings a chosen segment of a disc under the pointer by running one sequence of turns on the
 * disc's node, under one tag. The landing is worked out from the disc's rotation at the call, less
 * what the run-up and settle legs turn. A new spin or a rest stops the run under that tag first,
 * so two never turn a disc together.
 */
#include "Classes/Widgets/Wheel.h"

#include <algorithm>
#include <cmath>

namespace vorpa {
namespace {

constexpr int kSpinTag = 0x57e1;

float degreesOf(const std::vector<WheelLeg>& legs) {
    float degrees = 0;
    for (const WheelLeg& leg : legs)
        degrees += leg.degrees;
    return degrees;
}

Action turn(const WheelLeg& leg) {
    Action turn = act::rotateBy(leg.time, leg.degrees);
    if (leg.easing) turn = turn.eased(leg.easing);
    return leg.first ? act::sequence({act::call(leg.first), turn}) : turn;
}

}  // namespace

Wheel::Wheel(Ref<Node> disc, int segments) : _disc(std::move(disc)), _segments(std::max(segments, 1)) {}

int Wheel::wrap(int index) const {
    // The added count lifts C++'s negative remainder: of 8 segments, -3 becomes 5.
    return (index % _segments + _segments) % _segments;
}

float Wheel::restAngle(int index) const {
    return static_cast<float>(wrap(index)) * stepDegrees();
}

float Wheel::turnTo(float from, int index, int wholeTurns) const {
    // 720 keeps the sum positive: from 300 to a rest at 90 it is 510, so 150 remain.
    const float onTheWay = std::fmod(restAngle(index) - std::fmod(from, 360.f) + 720.f, 360.f);
    return 360.f * static_cast<float>(wholeTurns) + onTheWay;
}

Seconds Wheel::spinTo(int index, const WheelSpin& spin, std::function<void()> rested) {
    _index = wrap(index);
    if (!_disc) return 0;
    WheelLeg landing = spin.landing;
    // Ten whole turns and 150 degrees, after a run-up of 1440, leave 2310.
    landing.degrees =
        turnTo(_disc->rotation(), _index, spin.wholeTurns) - degreesOf(spin.runUp) - degreesOf(spin.settle);
    std::vector<Action> steps{act::delay(spin.lead)};
    for (const WheelLeg& leg : spin.runUp)
        steps.push_back(turn(leg));
    steps.push_back(turn(landing));
    for (const WheelLeg& leg : spin.settle)
        steps.push_back(turn(leg));
    if (rested) steps.push_back(act::call(std::move(rested)));
    const Action motion = act::sequence(std::move(steps));
    _disc->stopAction(kSpinTag);
    _disc->run(motion, kSpinTag);
    return motion.duration();
}

void Wheel::restOn(int index) {
    _index = wrap(index);
    if (!_disc) return;
    _disc->stopAction(kSpinTag);
    _disc->setRotation(restAngle(_index));
}

bool Wheel::isSpinning() const {
    return _disc && isTurning(*_disc);
}

bool Wheel::isTurning(const Node& node) {
    return node.isRunningAction(kSpinTag);
}

}  // namespace vorpa
