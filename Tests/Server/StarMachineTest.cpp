/*
 * Plays the star machine directly, without a server, and checks its jackpot, free spins, star
 * chance and long-run return. Each play takes a MachineState that carries free spins and kept
 * counters from spin to spin, and a seeded Random that makes runs repeatable. Forced stops or a
 * forced outcome class bring up results that chance would seldom give.
 */
#include <algorithm>
#include <cstdlib>
#include <set>

#include <gmock/gmock.h>

#include "Rules/Machines/VorpaHitStars.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/Returns.h"
#include "Tests/Server/ChanceRuns.h"

namespace vorpa::server {

// Declared outside the unnamed namespace, since inside it this would name a different function,
// local to this file.
const Machine& vorpaHitStarsMachine();

namespace {

/// Reels 1 to 3 each on their three stars; the first reel's 11 stands at 57, the second's at 75, the third's at 103.
const rules::Stops kNineStars{56, 74, 102, 0, 0};

TEST(StarMachine, CountsTheStarsOfTheFirstThreeReelsAndPaysTheirJackpotByTheLabel) {
    const Machine& machine = vorpaHitStarsMachine();
    Random random(1);
    MachineState state;
    const Outcome nine = machine.play(state, false, false, random, {.stops = kNineStars});
    EXPECT_EQ(nine.member("countJackpot"), 9);
    EXPECT_TRUE(nine.hasFeature);
    // The bet of 40,000 brings 2,500,000 and the pool of 1,000,000 adds 800,000, so 3,300,000 in
    // all. The loop below passes an empty pool, which leaves the bet's part alone.
    EXPECT_EQ(machine.poolWin(nine, 40'000, 1'000'000), 1000 * 2500 + 800'000);
    for (const int stars : {5, 6, 7, 8}) {
        const Outcome outcome = machine.play(state, false, false, random,
                                             {.outcomeClass = OutcomeClass::Feature, .where = [&](const Outcome& won) {
                                                  return won.member("countJackpot") == stars;
                                              }});
        EXPECT_EQ(outcome.member("countJackpot"), stars);
        EXPECT_EQ(machine.poolWin(outcome, 40'000, 0), rules::kVorpaHitStarsJackpots.betPart(stars, 40'000));
    }
}

TEST(StarMachine, GivesEightOrTwelveFreeSpinsWhoseTallWildsMultiplyRunsOfFive) {
    const Machine& machine = vorpaHitStarsMachine();
    Random random(2);
    for (int spin = 0; spin < 300; ++spin) {
        // A new state for each spin keeps the free spins won from piling up.
        MachineState state;
        const Outcome won = machine.play(state, false, false, random, {.outcomeClass = OutcomeClass::FreeSpins});
        const int scatters = rules::countScatters(rules::kVorpaHitStars, won.window);
        EXPECT_EQ(won.freeSpinsWon, scatters >= 4 ? 12 : 8);
        EXPECT_EQ(won.member("getBonusSpin"), won.freeSpinsWon);
        EXPECT_EQ(won.member("multiply"), 1);
    }
    std::set<std::int64_t> factors;
    for (int spin = 0; spin < 300; ++spin) {
        // Starts with 29 free spins in hand, so that any won here add to a count that is already
        // high.
        MachineState state{.freeSpins = 29};
        const Outcome free = machine.play(state, true, false, random);
        factors.insert(free.member("multiply"));
        EXPECT_EQ(free.member("countJackpot"), 0);
        EXPECT_LE(state.freeSpins, Machine::kMostFreeSpins);
        const bool runOfFive = std::ranges::any_of(free.lines.wins, [](auto& win) { return win.run.length == 5; });
        EXPECT_EQ(free.member("isMultiHit"), runOfFive && free.member("multiply") > 1 ? 1 : 0);
    }
    // Equality asks that each of the four factors turns up within the 300 spins and that no other
    // does, not even 1.
    EXPECT_EQ(factors, (std::set<std::int64_t>{2, 3, 5, 10}));
}

TEST(StarMachine, TheStarChanceRunsFeaturelessPaidSpinsOverVisitsAndItsLastWinsFreeSpins) {
    const Machine& machine = vorpaHitStarsMachine();
    Random random(3);
    MachineState state;
    const Outcome last = playChanceRun(machine, {"star_chance_roll", "star_chance_left", 2, 4}, state, random);
    EXPECT_GT(last.freeSpinsWon, 0);
    EXPECT_EQ(state.kept.at("star_chance_left"), 0);
}

TEST(StarMachine, ReturnsAboutNinetyTwoPercent) {
    // VORPA_SPINS sets a longer run and prints the breakdown; without it 20,000 is used.
    const char* length = std::getenv("VORPA_SPINS");
    const Returns returns = measureReturns(vorpaHitStarsMachine(), length ? std::atoll(length) : 20'000);
    if (length) std::printf("%sreturn %.2f%%\n", returns.breakdown().c_str(), 100 * returns.rate());
    // The tolerance accepts a rate from 0.85 to 0.99, as a short run strays from the long-run
    // figure.
    EXPECT_THAT(returns.rate(), testing::DoubleNear(0.92, 0.07)) << returns.breakdown();
    EXPECT_LE(returns.paidSpinsPer(OutcomeClass::FreeSpins), 150);
}

}  // namespace
}  // namespace vorpa::server
