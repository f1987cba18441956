/*
 * Spins wheels in stepped time and checks where, when and after how many turns they rest. A spin
 * has run-up legs, a landing and optional settling legs, and `spinTo` returns the time that they
 * take together. The helper steps to just before that time and then one step further, so both an
 * early and a late rest fail the test.
 */
#include <cmath>

#include "Classes/Widgets/Wheel.h"
#include "Tests/Support/EngineTest.h"

namespace vorpa {
namespace {

class Wheels : public EngineTest {
protected:
    /// Spins, and steps the world to one step before the time that the spin gives, and then to that time.
    Seconds spinAndWait(Wheel& wheel, int index, const WheelSpin& spin) {
        rested = 0;
        const Seconds time = wheel.spinTo(index, spin, [this] { ++rested; });
        // The small amount taken off keeps a time that rounding left a hair above a whole number
        // of steps from costing one step more.
        const int steps = static_cast<int>(std::ceil((time - 1e-5) * kStepsPerSecond));
        step(steps - 1);
        EXPECT_TRUE(wheel.isSpinning());
        EXPECT_EQ(rested, 0) << "rested early";
        step();
        EXPECT_FALSE(wheel.isSpinning());
        EXPECT_EQ(rested, 1) << "did not rest in its time";
        return time;
    }

    static float restingAngle(const Node& disc) {
        // `fmod` keeps the sign of its first argument, so a rotation of -30 stays -30 and is then
        // raised to 330.
        const float angle = std::fmod(disc.rotation(), 360.f);
        return angle < 0 ? angle + 360 : angle;
    }

    int rested = 0;
};

// `restsOn` is `index` wrapped into the segments, and `restAngle` is `restsOn` * 360 / `segments`.
// Index 14 of 12 rests on 2, at 60 degrees, and index -1 of 20 rests on 19, at 342.
struct Case {
    int segments;
    int index;
    int restsOn;
    float restAngle;
};

// Six legs of run-up, and a landing whose time depends on the index, as a caller may choose.
WheelSpin longSpin(int index, float factor) {
    // The run-up takes 2 + 1 + 4 * 0.5 = 5 seconds. With a factor of 0.45, index 11 lands in 1.5 +
    // 4.95 seconds, which makes 11.45 in all.
    return {.wholeTurns = 6,
            .runUp = {{2, 400, ease::backIn}, {1, 700}, {0.5, 300}, {0.5, 250}, {0.5, 200}, {0.5, 150}},
            .landing = {1.5 + factor * index, 0, ease::backOut}};
}

TEST_F(Wheels, RestWithTheirSegmentUnderThePointerInTheirTime) {
    const Case cases[]{
        {12, 0, 0, 0},     {12, 11, 11, 330}, {6, 5, 5, 300},  {3, 2, 2, 240},    {20, 7, 7, 126},
        {20, 19, 19, 342}, {8, 3, 3, 135},    {12, 14, 2, 60}, {20, -1, 19, 342}, {8, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments, index " << c.index);
        const Ref<Node> disc = scene().addChild(create<Node>());
        Wheel wheel{disc, c.segments};
        EXPECT_EQ(wheel.wrap(c.index), c.restsOn);
        const WheelSpin spin = longSpin(wheel.wrap(c.index), 0.45f);
        EXPECT_NEAR(spinAndWait(wheel, c.index, spin), 6.5 + 0.45 * c.restsOn, 1e-5);
        EXPECT_EQ(wheel.index(), c.restsOn);
        EXPECT_NEAR(restingAngle(*disc), c.restAngle, 1e-3);
        EXPECT_NEAR(disc->rotation(), 6 * 360 + c.restAngle, 1e-3) << "six whole turns and on to the segment";
        disc->removeFromParent();
    }
}

TEST_F(Wheels, ASpinGoesOnFromWhereTheLastRestedAndTurnsAtLeastItsWholeTurns) {
    const Ref<Node> disc = scene().addChild(create<Node>());
    Wheel wheel{disc, 36};
    const WheelSpin spin{.wholeTurns = 14,
                         .runUp = {{3, 1440, ease::quartIn}},
                         .landing = {10, 0, ease::quintOut},
                         .settle = {{3, -5, ease::cubicInOut}}};
    spinAndWait(wheel, 13, spin);
    EXPECT_NEAR(disc->rotation(), 14 * 360 + 130, 1e-3);
    spinAndWait(wheel, 5, spin);
    EXPECT_NEAR(restingAngle(*disc), 50, 1e-3);
    // Segments are 10 degrees wide here. The wheel does not turn back the 80 degrees to 50 but
    // goes on for 280, on top of its 14 turns.
    EXPECT_NEAR(disc->rotation(), 14 * 360 + 130 + 14 * 360 + 280, 1e-3) << "clockwise from 130 to 50";

    // A wheel can be set at rest, which cuts a spin short without saying that it rested.
    rested = 0;
    wheel.spinTo(20, spin, [this] { ++rested; });
    wait(1);
    wheel.restOn(-1);
    // Longer than the 3 + 10 + 3 seconds of the spin, so the callback would have run by now if the
    // spin were still going on.
    wait(20);
    EXPECT_EQ(rested, 0);
    // `restOn` sets the angle outright, 35 * 10, and drops the turns made before.
    EXPECT_FLOAT_EQ(disc->rotation(), 350);
    EXPECT_EQ(wheel.index(), 35);
}

}  // namespace
}  // namespace vorpa
