/*
 * Scripts spins on the practice server and compares each answer and the balance with figures
 * worked out from the rules. A forced spin goes through the "game" request like any other, so
 * bets, pool feeds and prizes all move real chips of the test's player. The order of requests
 * matters, because a trigger leaves a turn of the wheel owed, and that turn must be taken before
 * the next paid spin. The last test leaves the server out and plays the machine alone many times
 * to measure what it returns.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "Rules/Machines/DuveroveruzOrera.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/Returns.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {

namespace server {
const Machine& duveroveruzOreraMachine();
}

namespace {

using server::ForcedSpin;
using server::OutcomeClass;

constexpr SlotKind kKind = SlotKind::DuveroveruzOrera;
constexpr Chips kBet = 40'000;
constexpr Chips kSeed = 8'000'000'000;
/// Each reel with its top hat on the middle row, and with its spin symbol.
const rules::Stops kThreeHats{34, 14, 62};
const rules::Stops kThreeSpins{6, 8, 0};

/// Tycoon Turn on the server: its middle row, the jackpot of three top hats from the shared pool, and the wheel that
/// three spin symbols owe.
class JackpotWheelMachine : public ServerTest {
protected:
    JackpotWheelMachine() { server.setBalance(100'000'000); }

    Json enter() const {
        return ask("enter_game", {{"slot_kind", std::to_string(toInt(kKind))}, {"tier", "0"}}).at("game_info");
    }

    Json spin(ForcedSpin forced) {
        server.script(std::move(forced));
        return ask("game", spinOf(kKind, kBet));
    }

    /// The wheel's request: a "game" in bonus mode.
    Json turn() const { return ask("game", spinOf(kKind, 0, true)); }
};

TEST_F(JackpotWheelMachine, EveryAnswerTellsEveryMemberAndThreeTopHatsWinTheLabelFromThePool) {
    EXPECT_EQ(numberOf(enter().at("jackpot_prize_pool")), kSeed);
    const Json lost = spin({.outcomeClass = OutcomeClass::Loss});
    for (const char* member :
         {"bonus_money", "jackpot_money", "getBonusSpin", "isMultiHit", "enter_bonus", "left_bonus_spin"}) {
        EXPECT_EQ(lost.at(member), "0") << member;
    }
    EXPECT_EQ(lost.at("multiply"), "1");
    EXPECT_TRUE(lost.contains("countJackpot"));
    EXPECT_FALSE(lost.contains("wheel_index"));
    EXPECT_FALSE(lost.contains("wheel_win"));

    const Chips before = server.balance();
    // Two paid spins, the loss and the jackpot itself, each feed a hundredth of the bet: 2 *
    // 40,000 / 100 = 800, so the label is read from a pool of 8,000,000,800.
    const Chips pool = kSeed + 2 * kBet / 100;
    const Json jackpot = spin({.stops = kThreeHats});
    EXPECT_EQ(jackpot.at("countJackpot"), "3");
    EXPECT_EQ(jackpot.at("win_money"), "0");
    const Chips label = rules::kDuveroveruzOreraJackpots.label(3, kBet, pool);
    EXPECT_EQ(numberOf(jackpot.at("jackpot_money")), label);
    // The label arrives as "jackpot_money" while "win_money" stays 0, so the balance has to show
    // that it was credited all the same.
    EXPECT_EQ(server.balance(), before - kBet + label);
    // The house keeps the pool at its seed at least.
    EXPECT_EQ(numberOf(jackpot.at("jackpot_prize_pool")), kSeed);
}

TEST_F(JackpotWheelMachine, ThreeSpinSymbolsOweOneTurnOfTheWheelWhichPaysItsSegmentTimesTheBet) {
    // No turn is owed yet, so asking for one must fail.
    EXPECT_TRUE(refuses("game", spinOf(kKind, 0, true)));
    const Json trigger = spin({.stops = kThreeSpins});
    EXPECT_EQ(trigger.at("enter_bonus"), "1");
    EXPECT_EQ(trigger.at("win_money"), "0");
    EXPECT_EQ(trigger.at("left_bonus_spin"), "0");
    EXPECT_TRUE(refuses("game", spinOf(kKind, kBet)));

    const Json resumed = enter();
    EXPECT_EQ(resumed.at("is_bonus_mode"), "1");
    EXPECT_EQ(numberOf(resumed.at("total_bet")), kBet);

    // Taken after the trigger's bet was charged. The turn itself costs nothing, so the balance
    // rises by the whole prize: a segment of 5 would add 5 * 40,000 = 200,000.
    const Chips before = server.balance();
    const Json wheel = turn();
    const int segment = static_cast<int>(numberOf(wheel.at("wheel_index")));
    // These two stop the test before a segment out of range is used to index the wheel.
    ASSERT_GE(segment, 0);
    ASSERT_LT(segment, 20);
    const int prize = rules::kDuveroveruzOreraWheel.at(segment);
    EXPECT_EQ(numberOf(wheel.at("wheel_win")), prize);
    EXPECT_EQ(numberOf(wheel.at("win_money")), prize * kBet);
    EXPECT_EQ(wheel.at("reel_index_list"), "7,9,1");
    EXPECT_EQ(wheel.at("enter_bonus"), "0");
    EXPECT_EQ(server.balance(), before + prize * kBet);
    // A lost answer is told again, and paid once.
    EXPECT_EQ(turn(), wheel);
    EXPECT_EQ(server.balance(), before + prize * kBet);
    EXPECT_EQ(enter().at("is_bonus_mode"), "0");
    EXPECT_FALSE(spin({.outcomeClass = OutcomeClass::Loss}).contains("wheel_index"));
}

TEST(JackpotWheelReturns, AreAboutNinetyTwoPercentMostlyFromTheWheel) {
    const char* length = std::getenv("VORPA_SPINS");
    const server::Returns returns =
        server::measureReturns(server::duveroveruzOreraMachine(), length ? std::atoll(length) : 20'000);
    if (length) std::printf("%sreturn %.2f%%\n", returns.breakdown().c_str(), 100 * returns.rate());
    // Passes from 0.80 to 1.04, a wide band because 20,000 spins leave much to chance.
    EXPECT_THAT(returns.rate(), testing::DoubleNear(0.92, 0.12)) << returns.breakdown();
    EXPECT_LE(returns.paidSpinsPer(server::OutcomeClass::FreeSpins), 150);
}

}  // namespace
}  // namespace vorpa
