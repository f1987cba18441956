/*
 * Plays one slot machine directly, without a server, using fixed random seeds for the super bonus
 * tests and a long measured run for its return. The tests carry a MachineState from spin to spin,
 * read the outcome's members, and check what the machine would tell a player who enters in that
 * state.
 */
#include <cstdio>
#include <cstdlib>

#include <gmock/gmock.h>

#include "Engine/Base/Json.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/Returns.h"
#include "Tests/Server/ChanceRuns.h"

namespace vorpa::server {

const Machine& doredeZaveMachine();

namespace {

TEST(ZeusMachine, TheSuperBonusRunsFeaturelessPaidSpinsOverVisitsAndEndsInAStormOfClouds) {
    const Machine& machine = doredeZaveMachine();
    Random random(5);
    MachineState state;
    // The callback sees the spins during the super bonus: none may bring an event, and an entry
    // made at that moment must report the mode.
    const Outcome last = playChanceRun(machine, {"super_bonus_roll", "super_bonus_left", 3, 6}, state, random,
                                       [&](const Outcome& spin, const MachineState& during) {
                                           EXPECT_EQ(spin.member("eventkind"), 0);
                                           Json entry;
                                           machine.addEntryKeys(during, entry);
                                           EXPECT_EQ(entry["is_super_bonus_mode"], 1);
                                       });
    EXPECT_THAT(last.member("eventkind"), testing::AnyOf(1, 2));
    // The closing spin brings event 1 with 30 free spins or event 2 with 20.
    EXPECT_EQ(last.freeSpinsWon, last.member("eventkind") == 1 ? 30 : 20);
    // The mode is already over in the free spin that follows, and the saved state agrees.
    EXPECT_EQ(machine.play(state, true, false, random).member("is_super_bonus_mode"), 0);
    Json entry;
    machine.addEntryKeys(state, entry);
    EXPECT_EQ(entry["is_super_bonus_mode"], 0);
}

TEST(ZeusMachine, NoSuperBonusBeginsWithAnEventOrInFreeSpins) {
    const Machine& machine = doredeZaveMachine();
    Random random(6);
    // Two paid spins with an event and one free spin without. Each also forces the roll to 1, so
    // only the event or the free spin can keep the super bonus from starting.
    for (const auto& [kind, isFree] : {std::pair{9, false}, std::pair{13, false}, std::pair{0, true}}) {
        MachineState state{.freeSpins = isFree ? 5 : 0};
        const Outcome outcome =
            machine.play(state, isFree, false, random,
                         {.outcomeClass = isFree ? std::nullopt : std::optional{OutcomeClass::Feature},
                          .members = {{"eventkind", kind}, {"super_bonus_roll", 1}}});
        EXPECT_EQ(outcome.member("is_super_bonus_mode"), 0) << kind;
        // One more paid spin shows that the start was not merely put off.
        EXPECT_EQ(machine.play(state, false, false, random).member("is_super_bonus_mode"), 0) << kind;
    }
}

TEST(ZeusMachine, ReturnsAboutNinetyTwoPercent) {
    const char* length = std::getenv("VORPA_SPINS");
    const Returns returns = measureReturns(doredeZaveMachine(), length ? std::atoll(length) : 20'000);
    if (length) std::printf("%sreturn %.2f%%\n", returns.breakdown().c_str(), 100 * returns.rate());
    // Accepts a return from 0.85 to 0.99.
    EXPECT_THAT(returns.rate(), testing::DoubleNear(0.92, 0.07)) << returns.breakdown();
}

}  // namespace
}  // namespace vorpa::server
