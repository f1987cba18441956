#include "Classes/Games/VadozOrave/VadozOraveBonusWheel.h"

#include "Classes/Core/ZvAudioEngine.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr int kSegments[]{12, 6, 3};
constexpr int kWholeTurns = 6;
constexpr Color kLit{255, 255, 255};
constexpr Color kGrey{128, 128, 128};

/// The landing takes longer the further on the index lies; the third wheel's takes longer from the start.
struct Landing {
    Seconds base;
    Seconds perStep;
};
constexpr Landing kLandings[]{{1.5, 0.45}, {1.5, 0.9}, {2.4, 1.8}};

/// Six legs that always turn 2000 degrees in 5 s, and a landing that turns the rest of six turns and the way on.
WheelSpin spinOf(int wheel, int index) {
    const Landing landing = kLandings[wheel];
    return {.wholeTurns = kWholeTurns,
            .runUp = {{2, 400, ease::backIn}, {1, 700}, {0.5, 300}, {0.5, 250}, {0.5, 200}, {0.5, 150}},
            .landing = {landing.base + landing.perStep * index, 0, ease::backOut,
                        [] { ZvAudioEngine::getInstance().stopAllEffects(); }}};
}

}  // namespace

Seconds VadozOraveBonusWheel::spinTime(int wheel, int index) {
    const WheelSpin spin = spinOf(wheel, Wheel{nullptr, kSegments[wheel]}.wrap(index));
    Seconds time = spin.lead + spin.landing.time;
    for (const WheelLeg& leg : spin.runUp) {
        time += leg.time;
    }
    return time;
}

bool VadozOraveBonusWheel::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    if (!member("_firstWheel", _discs[0])("_secondWheel", _discs[1])("_thirdWheel", _discs[2])) return false;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        _wheels[wheel] = Wheel{_discs[wheel], kSegments[wheel]};
    }
    return true;
}

void VadozOraveBonusWheel::prepareWheel() {
    for (Wheel& wheel : _wheels) {
        wheel.restOn(0);
    }
    light(0);
}

void VadozOraveBonusWheel::spinWheel(int wheel, int index) {
    if (!_sound.empty()) ZvAudioEngine::getInstance().playEffect(_sound);
    light(wheel);
    _wheels[wheel].spinTo(index, spinOf(wheel, _wheels[wheel].wrap(index)));
}

void VadozOraveBonusWheel::light(int lit) {
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        if (_discs[wheel]) _discs[wheel]->setColor(wheel == lit ? kLit : kGrey);
    }
}

}  // namespace vorpa
