/*
 * Plays two slot machines through the test server and checks their free spins and the wheels bonus
 * that a run of free spins can earn. The parameterised tests run once for each entry of a table
 * that pairs a slot kind with its server machine and its rules, so the expected pays are worked
 * out from the rules and compared with the server's answers. A paid spin can win a run of five
 * free spins, the run counts its hits, and a finished run with a hit owes one wheels request
 * before the next paid spin. A last test plays the machines directly and bounds their returns.
 */
#include <cstdio>
#include <cstdlib>
#include <set>

#include <fmt/format.h>

#include "Rules/Machines/VadozOrave2.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Returns.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace server {
const Machine& vadozOraveMachine();
const Machine& vadozOrave2Machine();
}  // namespace server

namespace {

using server::ForcedSpin;
using server::OutcomeClass;

constexpr Chips kLineBet = 1'000;
// 25 line bets of 1,000 make 25,000. Pays are counted in line bets, so the tests turn them into
// chips with kLineBet and not with this total.
constexpr Chips kBet = 25 * kLineBet;

// The machine is kept as a function pointer, so building the table calls no machine code; the
// rules are a reference and must outlive the table.
struct Edition {
    SlotKind kind;
    const server::Machine& (*machine)();
    const rules::MachineRules& rules;
};

const Edition kEditions[]{
    {SlotKind::VadozOrave, server::vadozOraveMachine, rules::kVadozOrave},
    {SlotKind::VadozOrave2, server::vadozOrave2Machine, rules::kVadozOrave2},
};

// Any kind but the first gets the second name, so a third edition would need a branch of its own:
// GoogleTest requires the names in a suite to be unique.
std::string nameOf(const testing::TestParamInfo<Edition>& info) {
    return info.param.kind == SlotKind::VadozOrave ? "VadozOrave" : "VadozOrave2";
}

class WheelMachines : public ServerTest, public testing::WithParamInterface<Edition> {
protected:
    // The balance covers 4,000 bets of 25,000, far more than a test here stakes, so no spin is
    // refused for want of chips.
    WheelMachines() : standIn(GetParam().kind, GetParam().machine()) { server.setBalance(100'000'000); }

    std::string kind() const { return std::to_string(toInt(GetParam().kind)); }

    Json enter() const { return ask("enter_game", {{"slot_kind", kind()}, {"tier", "0"}}).at("game_info"); }

    // The forced outcome has to reach the server before the request that it steers.
    Json spin(ForcedSpin forced, bool isFree = false, Chips bet = kBet) {
        server.script(std::move(forced));
        return ask("game", spinOf(GetParam().kind, bet, isFree));
    }

    RequestParameters wheelsOf(Chips bet = kBet) const {
        return {{"slot_kind", kind()}, {"total_bet", std::to_string(bet)}};
    }

    /// The five free spins of a run, of which the first `hits` win.
    void playFreeSpins(int hits, Chips bet = kBet) {
        // The expected count grows with the hits and then stands still: with 2 hits the five
        // answers say 1, 2, 2, 2, 2. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        for (int free = 0; free < server::Machine::kFreeSpinsPerAward; ++free) {
            const Json answer =
                spin({.outcomeClass = free < hits ? OutcomeClass::SmallWin : OutcomeClass::Loss}, true, bet);
            ASSERT_EQ(numberOf(answer.at("bonus_hit_count")), std::min(free + 1, hits));
            ASSERT_EQ(answer.at("enter_bonus"), "0");
        }
    }

    /// A paid spin that wins a run, and the run.
    void playRun(int hits, Chips bet = kBet) {
        spin({.outcomeClass = OutcomeClass::FreeSpins}, false, bet);
        playFreeSpins(hits, bet);
    }

    /// What the lines of an answer pay, in line bets, with its drawn factor.
    rules::Pay linesOf(const Json& answer, bool isFree = false) const {
        // The window is rebuilt from the stops in the answer, which checks win_money against a
        // separate calculation. Free spins use strip set 1 and paid spins set 0; the wrong set
        // would give other symbols for the same stops.
        const rules::Window window(GetParam().rules.strips[isFree ? 1 : 0], stopsOf(answer), 3);
        return rules::evaluate(GetParam().rules, window, static_cast<int>(numberOf(answer.at("multiply")))).total;
    }

    const server::MachineStandIn standIn;
};

TEST_P(WheelMachines, TheEntrySendsTheStripsThatThePaysComeFrom) {
    const Json entry = enter();
    // A second entry must send the same strips as the first.
    EXPECT_EQ(enter().at("normal_reel"), entry.at("normal_reel"));
    for (const int set : {0, 1}) {
        const Json& texts = entry.at(set == 0 ? "normal_reel" : "bonus_reel");
        ASSERT_EQ(texts.size(), 5);
        for (int reel = 0; reel < 5; ++reel) {
            // A strip arrives as text with commas, so brackets turn it into a JSON array: "1,2,3"
            // becomes [1,2,3].
            const rules::Strip strip = Json::parse('[' + texts[reel].get<std::string>() + ']');
            EXPECT_EQ(strip, GetParam().rules.strips[set][reel]);
            if (GetParam().kind == SlotKind::VadozOrave2) {
                EXPECT_EQ(strip.size(), 60);
            }
            // Scatters stand only on reels 0, 2 and 4 of the paid strips. The free-spin strips
            // have none, which is why a run cannot win another one.
            const bool hasScatters = set == 0 && reel % 2 == 0;
            EXPECT_EQ(std::ranges::count(strip, rules::kVadozOraveScatter) > 0, hasScatters) << set << reel;
            EXPECT_GT(std::ranges::count(strip, rules::kVadozOraveWild), 0);
            EXPECT_EQ(std::ranges::count(strip, rules::kVadozOraveMultiplier) > 0, reel == 2);
        }
    }
    if (GetParam().kind == SlotKind::VadozOrave) {
        EXPECT_EQ(rules::kVadozOrave.strips[0], rules::kVadozOraveStrips);
    }
}

TEST_P(WheelMachines, PaidSpinsPayTheLinesWithTheDrawnFactorAndCountNoHits) {
    std::set<std::int64_t> factors;
    // Between them the 80 unforced spins have to draw each factor from 2 to 6, so a much shorter
    // loop could miss one.
    for (int count = 0; count < 80; ++count) {
        const Json answer = spin({});
        factors.insert(numberOf(answer.at("multiply")));
        ASSERT_EQ(numberOf(answer.at("win_money")), linesOf(answer) * kLineBet);
        ASSERT_EQ(answer.at("bonus_hit_count"), "0");
        // An unforced spin may win a run by chance. Playing it out without hits leaves no wheels
        // owed, which would block the next paid spin.
        if (answer.at("enter_bonus") == "1") playFreeSpins(0);
    }
    EXPECT_EQ(factors, (std::set<std::int64_t>{2, 3, 4, 5, 6}));

    // The multiplying wild multiplies its run by the factor.
    const auto multiplies = [](const server::Outcome& outcome) {
        return rules::winsWith(rules::kVadozOrave, outcome.window, outcome.lines, rules::kVadozOraveMultiplier);
    };
    // The condition picks an outcome in which the multiplying wild takes part in a win, and the
    // member fixes the factor at 5.
    const Json multiplied = spin({.where = multiplies, .members = {{"multiply", 5}}});
    EXPECT_EQ(multiplied.at("multiply"), "5");
    EXPECT_EQ(numberOf(multiplied.at("win_money")), linesOf(multiplied) * kLineBet);
    // The same window evaluated with factor 1 has to pay less, or the factor would have had no
    // effect.
    const rules::Window window(GetParam().rules.strips[0], stopsOf(multiplied), 3);
    EXPECT_GT(linesOf(multiplied), rules::evaluate(GetParam().rules, window, 1).total);
}

TEST_P(WheelMachines, ThreeScattersGiveFiveFreeSpinsThatCountTheirHitsAndAreNotWonAgain) {
    const Json trigger = spin({.outcomeClass = OutcomeClass::FreeSpins});
    EXPECT_EQ(trigger.at("enter_bonus"), "1");
    EXPECT_EQ(trigger.at("left_bonus_spin"), "5");
    const rules::Window window(GetParam().rules.strips[0], stopsOf(trigger), 3);
    EXPECT_EQ(window.count({rules::kVadozOraveScatter}), 3);

    // The request names three times the bet, yet the win is expected at kLineBet: a free spin is
    // paid at the bet of the spin that won the run.
    const Json won = spin({.outcomeClass = OutcomeClass::GoodWin}, true, 3 * kBet);
    EXPECT_EQ(numberOf(won.at("win_money")), linesOf(won, true) * kLineBet);
    EXPECT_EQ(won.at("bonus_hit_count"), "1");
    EXPECT_EQ(spin({.outcomeClass = OutcomeClass::Loss}, true).at("bonus_hit_count"), "1");

    // Two of the five free spins are played, so a new visit finds 3 left, the single hit and the
    // bet of the run. The wheels stay refused until the run is over.
    const Json run = enter();
    EXPECT_EQ(run.at("is_bonus_mode"), "1");
    EXPECT_EQ(run.at("left_bonus_spin"), "3");
    EXPECT_EQ(numberOf(run.at("total_bet")), kBet);
    EXPECT_EQ(run.at("bonus_hit_count"), "1");
    EXPECT_TRUE(refuses("game_bonus_special", wheelsOf()));
}

TEST_P(WheelMachines, TheWheelsAreOwedOnlyAfterARunWithAHitAlsoOverAVisit) {
    EXPECT_TRUE(refuses("game_bonus_special", wheelsOf()));
    playRun(0);
    EXPECT_TRUE(refuses("game_bonus_special", wheelsOf()));
    EXPECT_EQ(enter().at("is_bonus_mode"), "0");

    // With hits and no spins left the player is still in bonus mode, and a paid spin is refused
    // until the wheels are turned.
    playRun(2);
    const Json owed = enter();
    EXPECT_EQ(owed.at("is_bonus_mode"), "1");
    EXPECT_EQ(owed.at("left_bonus_spin"), "0");
    EXPECT_EQ(owed.at("bonus_hit_count"), "2");
    EXPECT_EQ(numberOf(owed.at("total_bet")), kBet);
    EXPECT_TRUE(refuses("game", spinOf(GetParam().kind, kBet)));

    EXPECT_EQ(ask("game_bonus_special", wheelsOf()).at("bonus_hit_count"), "2");
    EXPECT_EQ(enter().at("is_bonus_mode"), "0");
    EXPECT_EQ(enter().at("bonus_hit_count"), "0");
}

TEST_P(WheelMachines, TheHitsTurnUpToThreeWheelsWhoseValuesMultiplyTheRunsLineBetOnce) {
    // A line bet of 5 leaves tenths to round down.
    for (const auto& [hits, lineBet] : {std::pair{1, 5}, {2, 5}, {3, 5}, {5, 75}, {2, 1'000}, {3, 25}}) {
        for (int round = 0; round < 4; ++round) {
            playRun(hits, 25 * lineBet);
            const Chips before = server.balance();
            const Json wheels = ask("game_bonus_special", wheelsOf(25 * lineBet));
            const std::size_t first = numberOf(wheels.at("first_wheel_index"));
            const std::size_t second = numberOf(wheels.at("second_wheel_index"));
            const std::size_t third = numberOf(wheels.at("third_wheel_index"));
            ASSERT_LT(first, rules::kFirstWheelValues.size());
            ASSERT_LT(second, rules::kSecondWheelTenths.size());
            ASSERT_LT(third, rules::kThirdWheelValues.size());
            const int turned = std::min(hits, 3);
            const int secondTenths = turned >= 2 ? rules::kSecondWheelTenths[second] : 0;
            EXPECT_EQ(numberOf(wheels.at("first_wheel")), rules::kFirstWheelValues[first]);
            // Tenths are written with one decimal, so 15 becomes "1.5", and a second wheel that
            // did not turn reads "0.0".
            EXPECT_EQ(wheels.at("second_wheel"), fmt::format("{}.{}", secondTenths / 10, secondTenths % 10));
            EXPECT_EQ(numberOf(wheels.at("third_wheel")), turned >= 3 ? rules::kThirdWheelValues[third] : 0);
            // A wheel that did not turn reports index 0, which alone does not tell it from a wheel
            // that stopped there.
            EXPECT_TRUE(turned >= 2 || second == 0);
            EXPECT_TRUE(turned >= 3 || third == 0);
            EXPECT_EQ(numberOf(wheels.at("bonus_hit_count")), hits);

            // Rounding comes before the third wheel. Were the wheels to show 7, 15 tenths and 3 at
            // a line bet of 5, the win would be 35, then 52 and then 156; rounding last would give
            // 157.
            Chips win = lineBet * rules::kFirstWheelValues[first];
            if (turned >= 2) win = win * secondTenths / 10;
            if (turned >= 3) win *= rules::kThirdWheelValues[third];
            ASSERT_EQ(numberOf(wheels.at("win_money")), win) << hits << " hits at " << lineBet;
            // The balance grows by exactly the win, so turning the wheels costs no bet.
            ASSERT_EQ(server.balance(), before + win);
            ASSERT_EQ(numberOf(wheels.at("user_info").at("balance")), server.balance());
        }
    }
}

TEST_P(WheelMachines, AWheelsRequestAskedAgainIsToldTheSameAndPaysNothingMore) {
    playRun(3);
    const Json first = ask("game_bonus_special", wheelsOf());
    const Chips balance = server.balance();
    Json again = ask("game_bonus_special", wheelsOf());
    EXPECT_EQ(server.balance(), balance);
    EXPECT_EQ(again.at("user_info").at("balance"), first.at("user_info").at("balance"));
    // The user data is compared by its balance alone and then taken out, so that the rest of both
    // answers can be compared as a whole.
    again.erase("user_info");
    Json told = first;
    told.erase("user_info");
    EXPECT_EQ(again, told);

    // The next paid spin ends the repeat: from then on the same request is refused.
    spin({.outcomeClass = OutcomeClass::Loss});
    EXPECT_TRUE(refuses("game_bonus_special", wheelsOf()));
}

INSTANTIATE_TEST_SUITE_P(, WheelMachines, testing::ValuesIn(kEditions), nameOf);

/// The return test of every machine counts the wheels once the machines are listed; this bounds their share.
TEST(WheelMachineReturns, TheWheelsReturnAboutElevenInAHundredOfTheBets) {
    // VORPA_SPINS replaces the default length of 20,000 and also has the breakdown printed.
    const char* length = std::getenv("VORPA_SPINS");
    for (const Edition& edition : kEditions) {
        const server::Returns returns = server::measureReturns(edition.machine(), length ? std::atoll(length) : 20'000);
        if (length) std::printf("%sreturn %.2f%%\n", returns.breakdown().c_str(), 100 * returns.rate());
        // The accepted bands are 0.07 to 0.15 for the rounds and 0.85 to 0.99 for the whole
        // return.
        EXPECT_NEAR(returns.roundRate(), 0.11, 0.04) << returns.breakdown();
        EXPECT_NEAR(returns.rate(), 0.92, 0.07) << returns.breakdown();
    }
}

}  // namespace
}  // namespace vorpa
