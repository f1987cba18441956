#include <cstdio>
#include <cstdlib>

#include <gmock/gmock.h>

#include "Engine/Base/Json.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/Returns.h"

namespace vorpa::server {

const Machine& doredeZaveMachine();

namespace {

TEST(ZeusMachine, TheSuperBonusRunsFeaturelessPaidSpinsOverVisitsAndEndsInAStormOfClouds) {
    const Machine& machine = doredeZaveMachine();
    Random random(5);
    MachineState state;
    const Outcome begins = machine.play(state, false, false, random,
                                        {.outcomeClass = OutcomeClass::Loss, .members = {{"super_bonus_roll", 1}}});
    EXPECT_EQ(begins.member("is_super_bonus_mode"), 1);
    EXPECT_EQ(begins.member("eventkind"), 0);
    EXPECT_FALSE(begins.members.contains("super_bonus_roll"));
    const std::int64_t length = state.kept.at("super_bonus_left");
    EXPECT_GE(length, 3);
    EXPECT_LE(length, 6);

    machine.enter(state);
    for (std::int64_t spin = 1; spin < length; ++spin) {
        Json entry;
        machine.addEntryKeys(state, entry);
        EXPECT_EQ(entry["is_super_bonus_mode"], 1);
        const Outcome within = machine.play(state, false, false, random);
        EXPECT_EQ(within.member("is_super_bonus_mode"), 1);
        EXPECT_EQ(within.member("eventkind"), 0);
        EXPECT_EQ(within.freeSpinsWon, 0);
        EXPECT_FALSE(within.hasFeature);
    }
    const Outcome last = machine.play(state, false, false, random);
    EXPECT_EQ(last.member("is_super_bonus_mode"), 0);
    EXPECT_THAT(last.member("eventkind"), testing::AnyOf(1, 2));
    EXPECT_EQ(last.freeSpinsWon, last.member("eventkind") == 1 ? 30 : 20);
    EXPECT_EQ(machine.play(state, true, false, random).member("is_super_bonus_mode"), 0);
    Json entry;
    machine.addEntryKeys(state, entry);
    EXPECT_EQ(entry["is_super_bonus_mode"], 0);
}

TEST(ZeusMachine, NoSuperBonusBeginsWithAnEventOrInFreeSpins) {
    const Machine& machine = doredeZaveMachine();
    Random random(6);
    for (const auto& [kind, isFree] : {std::pair{9, false}, std::pair{13, false}, std::pair{0, true}}) {
        MachineState state{.freeSpins = isFree ? 5 : 0};
        const Outcome outcome =
            machine.play(state, isFree, false, random,
                         {.outcomeClass = isFree ? std::nullopt : std::optional{OutcomeClass::Feature},
                          .members = {{"eventkind", kind}, {"super_bonus_roll", 1}}});
        EXPECT_EQ(outcome.member("is_super_bonus_mode"), 0) << kind;
        EXPECT_EQ(machine.play(state, false, false, random).member("is_super_bonus_mode"), 0) << kind;
    }
}

TEST(ZeusMachine, ReturnsAboutNinetyTwoPercent) {
    const char* length = std::getenv("VORPA_SPINS");
    const Returns returns = measureReturns(doredeZaveMachine(), length ? std::atoll(length) : 20'000);
    if (length) std::printf("%sreturn %.2f%%\n", returns.breakdown().c_str(), 100 * returns.rate());
    EXPECT_THAT(returns.rate(), testing::DoubleNear(0.92, 0.07)) << returns.breakdown();
}

}  // namespace
}  // namespace vorpa::server
