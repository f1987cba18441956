#include "Classes/Games/FreeSpinRun.h"
#include "Classes/Games/VevurAzedo/VevurAzedo.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Rules/Machines/VevurAzedo.h"
#include "Tests/Support/MachineTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;

constexpr Chips kBet = 25'000;

class SevenSparks : public MachineTest {
protected:
    SevenSparks() { machine.enter(SlotKind::VevurAzedo); }

    VevurAzedo& sevens() { return dynamic_cast<VevurAzedo&>(machine.slot()); }
};

TEST_F(SevenSparks, TheLineButtonPlaysTwiceAndThriceTheBetAndComesRoundAgain) {
    for (const int lines : {2, 3, 1, 2}) {
        pilot.tap("lineMenu");
        EXPECT_EQ(sevens().lineCount(), lines);
        EXPECT_EQ(machine.slot().totalBet(), lines * kBet);
    }
    EXPECT_TRUE(pilot.find("_line2Sprite"));
    EXPECT_FALSE(pilot.find("_line3Sprite"));

    const Chips before = server.balance();
    machine.spin(spins::loss());
    EXPECT_TRUE(restsOnTheServersBalance());
    EXPECT_EQ(server.balance(), before - 2 * kBet);
    shot("two-lines");

    // A win is paid in bets of all that is played.
    machine.spin({.stops = {15, 16, 17}});
    machine.waitForResult();
    EXPECT_EQ(seat().lastSpin.win, 111 * 2 * kBet) << "three sevens in the middle row";
    EXPECT_EQ(pilot.waitFor<BigWin>().bigWinKind, BigWinKind::Vorpa);
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, ReelsLandOnTheServersStopsOneAfterAnotherOrTogetherWhenHurried) {
    machine.spin({.stops = {24, 0, 12}});
    dispatch(events::kTouchSpin);
    const std::vector<int> steps = stepsToStop();
    EXPECT_GT(steps[1], steps[0]);
    EXPECT_GT(steps[2], steps[1]);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_EQ(machine.shownSymbols(), rules::Window::fromRows({{0, 0, 4}, {0, 0, 4}, {10, 0, 3}}));
    EXPECT_TRUE(restsOnTheServersBalance());

    machine.spin({.stops = {3, 9, 21}});
    machine.playUntil([&] { return machine.slot().reels().state() == ReelState::Stopping; }, "the answer");
    pilot.tap("spinStop");
    const std::vector<int> hurried = stepsToStop();
    EXPECT_EQ(hurried[0], hurried[2]);
    EXPECT_LE(hurried[2], 20);
    EXPECT_EQ(machine.shownSymbols(), serversWindow());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, ARunThatWonNothingPlaysItsEndUnseenAndGoesOnWhenItEnds) {
    machine.spin(spins::freeSpins());
    for (int spin = 0; spin < 10; ++spin) {
        machine.next(spins::loss());
    }
    const FreeSpinRun& run = machine.slot().freeSpins();
    machine.playUntil(
        [&] { return run.isBonusMode() && run.spinsLeft() == 0 && machine.slot().reels().state() == ReelState::Idle; },
        "the last free spin");
    machine.waitForResultOfStoppedReels();
    // From the last free spin's result, which a loss leaves for half a second.
    expectShow({
        {"the normal frame", 0.8333, plays("_uiFrame", "normal")},
        {"the end screen's timeline, unseen", 2.5,
         [&] { return plays("_bonusOut", "once")() && !pilot.find("_bonusOut"); }},
    });
    EXPECT_FALSE(machine.slot().freeSpins().isBonusMode());
    EXPECT_TRUE(restsOnTheServersBalance());
}

TEST_F(SevenSparks, TwoScattersInTheMiddleRowKeepTheLastReelTurning) {
    machine.spin({.stops = {19, 19, 0}});
    pilot.waitFor<Node>("_scatterEffect1");
    shot("expectation");
    const std::vector<int> steps = stepsToStop();
    EXPECT_GT(steps[2] - steps[1], 150);
    EXPECT_TRUE(restsOnTheServersBalance());
}

}  // namespace
}  // namespace vorpa
