/*
 * Plays two wheel machines through a practice server and checks each answer against the rules' own
 * tables and pay functions. A scripted or numbered paid spin opens a wheel, further requests turn
 * it tier by tier, and free spins won on it are played out before the next round begins, because
 * an owed round stands in the way of a paid spin. The two fixtures differ in their request members
 * and in which mode number means the wheel. The wheel tests at the top bet skip the server and
 * call playRound on a state set by hand, and the last test measures what both machines return.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "Engine/Platform/TempFolder.h"
#include "Rules/Machines/DazevazAdiviviv.h"
#include "Rules/Machines/ViridiReDazovir.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Returns.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace server {
const Machine& dazevazAdivivivMachine();
const Machine& viridiReDazovirMachine();
}  // namespace server

namespace {

using server::ForcedSpin;
using server::OutcomeClass;

// Chips on one line. Forty lines make kBet 40,000; JadeWyrm declares a kBet of its own for 25
// lines, 25,000, which hides this one inside its tests.
constexpr Chips kLineBet = 1'000;
constexpr Chips kBet = 40 * kLineBet;
constexpr const char* kKind = "22";

/// An item of a test build's menu, and what the paid spin that asks for it comes to: the wheel or not, announced by
/// the sign or not, and a wheel that climbs to `tier` and there stops on `code`.
struct TestItem {
    // Sent as debug_spin_no with the paid spin.
    int number = 0;
    bool opensWheel = false;
    bool isSigned = false;
    // Left empty when the item fixes only the paid spin. The wheel, if there is one, is then left
    // to finishRound and no code is checked.
    std::optional<int> tier{};
    int code = 0;
};

/// How a test spins one machine: a paid spin that asks for an item, a turn of its wheel, and playing out the round.
struct TestSpins {
    // Sends the number with an ordinary paid spin and returns the answer, without scripting an
    // outcome on the server.
    std::function<Json(int number)> paidSpin;
    std::function<Json()> turn;
    // Must leave nothing owed, since the next item begins with a paid spin again.
    std::function<void()> finishRound;
    // The enter_bonus value that announces the wheel: "1" for CrimsonManor and "2" for JadeWyrm.
    std::string wheelKind;
    // The code that lifts the wheel one tier. JadeWyrm passes its jackpot code here, so there the
    // climb and the last stop can carry the same code.
    int climbCode = 0;
};

// Runs the items in turn on one server, each from the paid spin to the end of its round. The item
// number is added to most failures, as the loop would otherwise hide which one went wrong.
void expectEachItemForced(const TestSpins& spins, std::span<const TestItem> items) {
    for (const TestItem& item : items) {
        const Json answer = spins.paidSpin(item.number);
        // The answer says "0" even though the request asked for a number that is not zero.
        EXPECT_EQ(answer.at("debug_spin_no"), "0");
        EXPECT_EQ(answer.at("enter_bonus"), item.opensWheel ? spins.wheelKind : "0") << item.number;
        EXPECT_EQ(answer.at("sign_bonus_enter"), item.isSigned ? "1" : "0") << item.number;
        // An item without a wheel has to be a winning spin; a loss would not satisfy it.
        if (!item.opensWheel) {
            EXPECT_GT(numberOf(answer.at("win_money")), 0) << item.number;
        }
        // Without a tier the loop never runs. With tier 2 it takes three turns: those at tiers 0
        // and 1 must stop on climbCode, and the one at tier 2 on the item's own code.
        for (int tier = 0; item.tier && tier <= *item.tier; ++tier) {
            const int code = tier < *item.tier ? spins.climbCode : item.code;
            EXPECT_EQ(numberOf(spins.turn().at("wheel_value")), code) << item.number << " at tier " << tier;
        }
        spins.finishRound();
    }
}

class CrimsonManor : public ServerTest {
protected:
    CrimsonManor() { server.setBalance(100'000'000'000); }

    // Entering again does not disturb a round in progress, so the tests use it to read which mode
    // is owed, at which tier and for which bet.
    Json enter() const { return ask("enter_game", {{"slot_kind", kKind}, {"tier", "0"}}).at("game_info"); }

    // `kind` picks what the request plays: 0 a paid spin, 1 a turn of the wheel, 2 a free spin.
    // The bet goes along with all three.
    static RequestParameters askOf(int kind, Chips bet = kBet) {
        return {{"slot_kind", kKind},
                {"total_bet", std::to_string(bet)},
                {"tier", "0"},
                {"slot_no", "1"},
                {"bonus_mode_kind", std::to_string(kind)}};
    }

    // The script has to reach the server before the request that it is meant for, so both steps
    // stay together here. turnWheel scripts nothing and takes what the server draws.
    Json spin(ForcedSpin forced = {}, int kind = 0, Chips bet = kBet) {
        server.script(std::move(forced));
        return ask("game", askOf(kind, bet));
    }

    Json turnWheel(Chips bet = kBet) const { return ask("game", askOf(1, bet)); }

    /// Turns the owed wheel until it lands on something other than a step, and gives that answer.
    Json turnToTheEnd(Chips bet = kBet) const {
        // "1" means that the wheel is still owed after a step. Anything else ends the loop: "2"
        // when free spins were won, "0" when the round is over.
        for (;;) {
            Json answer = turnWheel(bet);
            if (answer.at("enter_bonus") != "1") return answer;
        }
    }

    // As a member of the fixture it is built after the base class and its server, and destroyed
    // before them.
    const server::MachineStandIn standIn{SlotKind::DazevazAdiviviv, server::dazevazAdivivivMachine()};
};

TEST_F(CrimsonManor, PaidSpinsPayTheirFortyLinesAndThreeMoonsOweTheWheelAtItsFirstTier) {
    // The pool expected after each spin. The assertion in the loop adds to it as it compares: a
    // hundredth of 40,000 is 400, so forty spins raise it by 16,000.
    Chips pool = numberOf(enter().at("jackpot_prize_pool"));
    EXPECT_EQ(pool, rules::kDazevazAdivivivGrandPool);
    for (int count = 0; count < 40; ++count) {
        const Json answer = spin({.outcomeClass = count % 2 == 0 ? OutcomeClass::GoodWin : OutcomeClass::Loss});
        // Each paid spin feeds the grand jackpot's pool with a hundredth of its bet.
        ASSERT_EQ(numberOf(answer.at("jackpot_prize_pool")), pool += kBet / 100);
        // Rebuilds the three visible rows from the stops in the answer and evaluates them apart
        // from the server. The evaluation counts in line bets, hence the factor kLineBet.
        const rules::Window window(rules::kDazevazAdivivivStrips, stopsOf(answer), 3);
        ASSERT_EQ(numberOf(answer.at("win_money")), rules::evaluate(rules::kDazevazAdiviviv, window).total * kLineBet);
        // These members must be present even when a spin wins nothing on the wheel; their values
        // are checked only where they matter.
        for (const char* key : {"wheel_tier", "wheel_index", "jackpot_money", "bonus_money", "freespin_level",
                                "sign_bonus_enter", "is_sign_mode", "debug_spin_no"}) {
            ASSERT_TRUE(answer.contains(key)) << key;
        }
        ASSERT_EQ(answer.at("enter_bonus"), "0");
        ASSERT_EQ(answer.at("sign_bonus_enter"), "0");
    }

    const Json trigger = spin({.outcomeClass = OutcomeClass::FreeSpins});
    EXPECT_EQ(trigger.at("enter_bonus"), "1");
    EXPECT_EQ(trigger.at("wheel_tier"), "0");
    const rules::Window window(rules::kDazevazAdivivivStrips, stopsOf(trigger), 3);
    EXPECT_EQ(window.count({rules::kDazevazAdivivivScatter}), 3);

    // The owed wheel is kept on the server together with the bet that won it, so a player who
    // enters again finds the same round at the same tier.
    const Json owed = enter();
    EXPECT_EQ(owed.at("bonus_mode_kind"), "1");
    EXPECT_EQ(owed.at("wheelbonus_tier"), "0");
    EXPECT_EQ(numberOf(owed.at("total_bet")), kBet);
    ASSERT_EQ(owed.at("bonus_wheel").size(), 4);
    // While the wheel is owed, neither a paid spin (0) nor a free spin (2) is accepted; only a
    // turn of the wheel moves the round on.
    EXPECT_TRUE(refuses("game", askOf(0)));
    EXPECT_TRUE(refuses("game", askOf(2)));
}

TEST_F(CrimsonManor, EachTurnOfTheWheelPaysTheCodeOfItsMiddleCell) {
    // What the random rounds reached. The checks after the loop make sure that the branches below
    // were entered at all and did not pass for lack of cases.
    std::set<int> tiers;
    std::set<int> codes;
    for (int round = 0; round < 120; ++round) {
        // The pool that the label shows when the wheel turns.
        Chips told = numberOf(spin({.outcomeClass = OutcomeClass::FreeSpins}).at("jackpot_prize_pool"));
        // Has no end condition of its own: a step continues with the next tier, and any other code
        // breaks out once its prize is checked.
        for (int tier = 0;; ++tier) {
            const Chips before = server.balance();
            const Json answer = turnWheel();
            // `pool` takes what the previous answer told and `told` takes what this one tells. A
            // grand jackpot is reckoned from the former, the amount shown before the turn, while
            // the latter shows what is left.
            const Chips pool = std::exchange(told, numberOf(answer.at("jackpot_prize_pool")));
            const int index = static_cast<int>(numberOf(answer.at("wheel_index")));
            // The range is checked before the index is used, so that a bad answer fails here and
            // does not throw out of the table lookup.
            ASSERT_GE(index, 0);
            ASSERT_LT(index, rules::kDazevazAdivivivWheelCells);
            const int code = rules::kDazevazAdivivivWheel.at(tier).at(index);
            ASSERT_EQ(numberOf(answer.at("wheel_value")), code);
            const Chips chips = numberOf(answer.at("win_money"));
            const Chips jackpot = numberOf(answer.at("jackpot_money"));
            // A turn costs nothing, and chips and jackpot are both credited with the answer
            // itself, without a separate claim.
            ASSERT_EQ(server.balance(), before + chips + jackpot);
            tiers.insert(tier);
            codes.insert(code);
            // After a step the answer already names the next tier, and entering the machine again
            // must agree with it.
            if (code == rules::kDazevazAdivivivStepCode) {
                ASSERT_EQ(answer.at("enter_bonus"), "1");
                ASSERT_EQ(numberOf(answer.at("wheel_tier")), tier + 1);
                ASSERT_EQ(enter().at("wheelbonus_tier"), std::to_string(tier + 1));
                continue;
            }
            ASSERT_EQ(numberOf(answer.at("wheel_tier")), tier);
            if (code == rules::kDazevazAdivivivJackpotCode) {
                // Tiers 0 to 2 pay a fixed number of line bets; tier 3 pays grand, which depends
                // on the pool and the bet.
                const Chips expected = tier < 3 ? rules::kDazevazAdivivivJackpotLineBets.at(tier) * kLineBet
                                                : rules::dazevazAdivivivJackpotLabel(pool, kBet);
                ASSERT_EQ(jackpot, expected);
                // Grand's is taken from the pool, which keeps its seed at least; the wheel's turns feed nothing.
                ASSERT_EQ(told, tier < 3 ? pool : std::max(pool - jackpot, rules::kDazevazAdivivivGrandPool));
                ASSERT_EQ(chips, 0);
            } else if (code >= rules::kDazevazAdivivivSmallSpinsCode) {
                ASSERT_EQ(answer.at("enter_bonus"), "2");
                // Each tier has its own spin counts, and code 6 reads the first of them, code 7
                // the second. Jackpot and step codes are handled in the branches above and never
                // get here.
                const int spins = rules::kDazevazAdivivivWheelSpins.at(tier).at(code - 6);
                ASSERT_EQ(numberOf(answer.at("left_bonus_spin")), spins);
                // `left` is what remains after the spin. With five spins it runs from 4 to 0, and
                // enter_bonus stays "2" until the last spin answers "0".
                for (int left = spins - 1; left >= 0; --left) {
                    ASSERT_EQ(spin({}, 2).at("enter_bonus"), left > 0 ? "2" : "0");
                }
            } else {
                ASSERT_EQ(chips, rules::dazevazAdivivivChips(tier, code, kBet));
                ASSERT_EQ(answer.at("enter_bonus"), "0");
            }
            // Whatever the prize was, nothing may be owed now, or the paid spin of the next round
            // would be refused.
            ASSERT_EQ(enter().at("bonus_mode_kind"), "0");
            break;
        }
    }
    EXPECT_TRUE(tiers.contains(1));
    EXPECT_TRUE(codes.contains(0) && codes.contains(rules::kDazevazAdivivivSmallSpinsCode));
}

TEST_F(CrimsonManor, EachRunOfFreeSpinsIsALevelUpOnReelsOfOneMoreRowWhoseLinesPayTheirShare) {
    // Four runs, one more than there are levels, so that the return from level 3 to level 1 is
    // seen too.
    for (int run = 0; run < 4; ++run) {
        Json award;
        // Plays whole rounds until a wheel gives free spins. Rounds that end in chips or a jackpot
        // must not raise the level, since the level expected below counts only the runs of free
        // spins.
        do {
            spin({.outcomeClass = OutcomeClass::FreeSpins});
            award = turnToTheEnd();
            if (award.at("enter_bonus") == "2") break;
        } while (true);
        // Runs 0, 1, 2 and 3 give levels 1, 2, 3 and 1.
        const int level = run % 3 + 1;
        ASSERT_EQ(numberOf(award.at("freespin_level")), level);
        const Json resumed = enter();
        EXPECT_EQ(resumed.at("bonus_mode_kind"), "2");
        EXPECT_EQ(numberOf(resumed.at("freespin_level")), level);

        const rules::MachineRules rules = rules::dazevazAdivivivFreeSpins(level);
        for (int left = static_cast<int>(numberOf(award.at("left_bonus_spin"))); left > 0; --left) {
            const Json free = spin({.outcomeClass = left % 2 == 0 ? OutcomeClass::GoodWin : OutcomeClass::Loss}, 2);
            // Level 1 shows four rows, level 2 five and level 3 six, so the window must be built
            // with the height of the level for the stops to give the right symbols.
            const rules::Window window(rules.strips[0], stopsOf(free), 3 + level);
            const rules::Pay pay = rules::evaluate(rules, window).total;
            // The divisor is 60, 80 or 100 for levels 1 to 3. Multiplying first leaves the
            // rounding to the end: a pay of 10 at level 1 is 400,000 / 60, which gives 6,666
            // chips.
            ASSERT_EQ(numberOf(free.at("win_money")), pay * kBet / (40 + 20 * level));
            ASSERT_EQ(window.count({rules::kDazevazAdivivivScatter}), 0);
            ASSERT_EQ(free.at("exit_bonus"), left == 1 ? "1" : "0");
        }
    }
}

TEST_F(CrimsonManor, ATestBuildsItemForcesItsSpinAndTheRoundThatItOpens) {
    constexpr int kJackpot = rules::kDazevazAdivivivJackpotCode;
    // Members left out keep their defaults, so {1} opens no wheel and must win. Items 4 to 7 ask
    // for the jackpot of tiers 0 to 3; item 7 therefore takes three steps before its jackpot.
    const TestItem items[] = {{1},
                              {2, true},
                              {3, true, false, 0, rules::kDazevazAdivivivSmallSpinsCode},
                              {4, true, false, 0, kJackpot},
                              {5, true, false, 1, kJackpot},
                              {6, true, false, 2, kJackpot},
                              {7, true, false, 3, kJackpot},
                              {8, true, true}};
    // Goes past spin() so that no script is set, and the number in the request is all that steers
    // the outcome.
    const auto paidSpin = [this](int number) {
        RequestParameters parameters = askOf(0);
        parameters["debug_spin_no"] = std::to_string(number);
        return ask("game", parameters);
    };
    const auto finishRound = [this] {
        // Asks which mode is owed and plays one request of that mode until none is left. This
        // finishes a wheel as well as the free spins that it may lead to.
        for (std::string kind; (kind = enter().at("bonus_mode_kind").get<std::string>()) != "0";)
            ask("game", askOf(std::stoi(kind)));
    };
    expectEachItemForced({paidSpin, [this] { return turnWheel(); }, finishRound, "1", rules::kDazevazAdivivivStepCode},
                         items);
}

TEST(CrimsonManorWheel, EachTiersJackpotIsPaidWholeAndGrandsAtTheTopBetIsOverTwoToTheThirtyFirst) {
    const server::Machine& machine = server::dazevazAdivivivMachine();
    // Ten million chips a line on forty lines.
    constexpr Chips kTopBet = 400'000'000;
    const Chips grand = rules::dazevazAdivivivJackpotLabel(rules::kDazevazAdivivivGrandPool, kTopBet);
    // Beyond 2,147,483,648, so an amount squeezed into 32 bits anywhere on its way would show up
    // as a wrong jackpot below.
    EXPECT_GT(grand, Chips{1} << 31);
    server::Random random(7);
    for (int tier = 0; tier < rules::kDazevazAdivivivWheelTiers; ++tier) {
        const Chips jackpot = tier < 3 ? rules::kDazevazAdivivivJackpotLineBets.at(tier) * (kTopBet / 40) : grand;
        std::set<int> codes;
        for (int turn = 0; turn < 2'000; ++turn) {
            // Each turn gets a fresh state that owes a wheel at `tier`. Every tier is thus tried
            // directly, without having to climb there by chance.
            server::MachineState state;
            state.roundOwed = 1;
            state.round["tier"] = tier;
            const server::RoundOutcome outcome = machine.playRound(state, machine.typicalAsk(state), kTopBet, random);
            const int code = outcome.members.at("wheel_value").get<int>();
            codes.insert(code);
            // Only a step leaves the round owed. Free spins won on the wheel do not count as an
            // owed round in this member.
            ASSERT_EQ(state.roundOwed != 0, code == rules::kDazevazAdivivivStepCode);
            if (code == rules::kDazevazAdivivivJackpotCode) {
                // The jackpot is worked out from the outcome and a given pool, and is kept apart
                // from `win`, which stays zero.
                ASSERT_EQ(outcome.creditOf("jackpot_money", rules::kDazevazAdivivivGrandPool), jackpot);
                ASSERT_EQ(outcome.win, 0);
            }
        }
        EXPECT_TRUE(codes.contains(rules::kDazevazAdivivivJackpotCode)) << tier;
        if (tier == 3) {
            // The whole set is compared, so a code that does not belong to the top tier fails as
            // surely as one that is never drawn.
            EXPECT_EQ(codes, (std::set<int>{0, 1, 2, 6, 8}));
        }
    }
}

class JadeWyrm : public ServerTest {
protected:
    static constexpr Chips kBet = 25 * kLineBet;

    JadeWyrm() { server.setBalance(100'000'000'000); }

    Json enter() const { return ask("enter_game", {{"slot_kind", "21"}, {"tier", "0"}}).at("game_info"); }

    // The mode numbers are not those of CrimsonManor: 0 is a paid spin here too, but 1 is a free
    // spin and 2 a turn of the wheel.
    static RequestParameters askOf(int mode) {
        RequestParameters parameters = spinOf(SlotKind::ViridiReDazovir, kBet);
        parameters["is_bonus_mode"] = std::to_string(mode);
        return parameters;
    }

    Json spin(ForcedSpin forced = {}, int mode = 0) {
        server.script(std::move(forced));
        return ask("game", askOf(mode));
    }

    const server::MachineStandIn standIn{SlotKind::ViridiReDazovir, server::viridiReDazovirMachine()};
};

TEST_F(JadeWyrm, ThreeCentrePearlsOpenAWheelWhoseJackpotsRaiseTheTierUntilGrandEndsIt) {
    std::set<int> tiers;
    for (int round = 0; round < 20; ++round) {
        const Json trigger = spin({.outcomeClass = OutcomeClass::FreeSpins});
        ASSERT_EQ(trigger.at("enter_bonus"), "2");
        Chips told = numberOf(trigger.at("jackpot_prize_pool"));
        const rules::Window window(rules::kViridiReDazovirStrips, stopsOf(trigger), 3);
        ASSERT_EQ(window.column(0)[1] + window.column(1)[1] + window.column(2)[1], 12);
        ASSERT_EQ(enter().at("is_bonus_mode"), "2");
        for (int tier = 0;; ++tier) {
            ASSERT_EQ(enter().at("bonus_tier"), std::to_string(tier));
            tiers.insert(tier);
            const Chips before = server.balance();
            const Json answer = ask("game", askOf(2));
            // As in CrimsonManor, the jackpot is measured against the pool that the answer before
            // this turn told.
            const Chips pool = std::exchange(told, numberOf(answer.at("jackpot_prize_pool")));
            const int index = static_cast<int>(numberOf(answer.at("wheel_index")));
            const int code = rules::kViridiReDazovirWheel.at(tier).at(index);
            ASSERT_EQ(numberOf(answer.at("wheel_value")), code);
            ASSERT_EQ(server.balance(),
                      before + numberOf(answer.at("win_money")) + numberOf(answer.at("jackpot_money")));
            if (code == rules::kViridiReDazovirJackpotCode) {
                ASSERT_EQ(answer.at("is_tier_increase"), "1");
                // Tiers 0 to 3 pay a fixed number of line bets, at 1,000 chips each, and the wheel
                // goes on. This wheel has no step code apart from its jackpot. At tier 4 the
                // jackpot is grand, and it ends the round although is_tier_increase still says
                // "1".
                if (tier < 4) {
                    ASSERT_EQ(numberOf(answer.at("jackpot_money")),
                              kBet / 25 * rules::kViridiReDazovirJackpotLineBets.at(tier));
                    ASSERT_EQ(answer.at("enter_bonus"), "2");
                    continue;
                }
                // What the label shows: the machine keeps 98 in a hundred of the pool that the last answer told.
                ASSERT_EQ(numberOf(answer.at("jackpot_money")),
                          rules::viridiReDazovirJackpotLabel(rules::viridiReDazovirAnsweredPool(pool), kBet));
                ASSERT_EQ(answer.at("enter_bonus"), "0");
            } else if (code == rules::kViridiReDazovirSpinsCode) {
                ASSERT_EQ(answer.at("enter_bonus"), "1");
                const int spins = rules::kViridiReDazovirWheelSpins.at(tier);
                ASSERT_EQ(numberOf(answer.at("left_bonus_spin")), spins);
                ASSERT_EQ(enter().at("is_bonus_mode"), "1");
                for (int left = spins - 1; left >= 0; --left) {
                    const Json free = spin({}, 1);
                    ASSERT_EQ(free.at("enter_bonus"), left > 0 ? "1" : "0");
                    // Free spins run on strips of their own; reading their stops on the paid
                    // strips would give the wrong symbols. No scatter may show on them.
                    const rules::Window window(rules::kViridiReDazovirFreeSpinStrips, stopsOf(free), 3);
                    ASSERT_EQ(window.count({rules::kViridiReDazovirScatter}), 0);
                }
            } else {
                ASSERT_EQ(numberOf(answer.at("win_money")), rules::viridiReDazovirChips(tier, code, kBet));
            }
            break;
        }
        ASSERT_EQ(enter().at("is_bonus_mode"), "0");
    }
    EXPECT_TRUE(tiers.contains(0));
}

TEST_F(JadeWyrm, ATurnAskedForAgainIsToldAgainAndPaidOnce) {
    for (int round = 0; round < 30; ++round) {
        spin({.outcomeClass = OutcomeClass::FreeSpins});
        for (int tier = 0;; ++tier) {
            RequestParameters turn = askOf(2);
            // Names the tier that the turn is for. Each request is enciphered anew, so the server
            // cannot know a repeat by its bytes and has to tell it by this member.
            turn["wheel_tier"] = std::to_string(tier);
            const Json first = ask("game", turn);
            const Chips balance = server.balance();
            // After a jackpot the round already stands one tier higher, yet the request for the
            // old tier must bring back the old result and leave the balance alone.
            const Json again = ask("game", turn);
            ASSERT_EQ(again.at("wheel_index"), first.at("wheel_index"));
            ASSERT_EQ(again.at("win_money"), first.at("win_money"));
            ASSERT_EQ(again.at("jackpot_money"), first.at("jackpot_money"));
            ASSERT_EQ(server.balance(), balance);
            if (first.at("enter_bonus") != "2") break;
        }
        // Free spins won by the wheel are played out, so that the next round can start with a paid
        // spin.
        while (enter().at("is_bonus_mode") == "1") {
            spin({}, 1);
        }
    }
}

TEST_F(JadeWyrm, ATestBuildsItemForcesItsSpinAndTheRoundThatItOpens) {
    constexpr int kSpins = rules::kViridiReDazovirSpinsCode;
    constexpr int kJackpot = rules::kViridiReDazovirJackpotCode;
    // Item 3 needs five jackpots in a row, four to climb and grand at tier 4. Items 4 to 8 climb
    // with jackpots to tiers 0 to 4 and stop there on the free spins.
    const TestItem items[] = {{1},
                              {2, true},
                              {3, true, false, 4, kJackpot},
                              {4, true, false, 0, kSpins},
                              {5, true, false, 1, kSpins},
                              {6, true, false, 2, kSpins},
                              {7, true, false, 3, kSpins},
                              {8, true, false, 4, kSpins},
                              {9, true, true}};
    const auto paidSpin = [this](int number) {
        RequestParameters parameters = askOf(0);
        parameters["debug_spin_no"] = std::to_string(number);
        return ask("game", parameters);
    };
    const auto finishRound = [this] {
        for (std::string mode; (mode = enter().at("is_bonus_mode").get<std::string>()) != "0";)
            ask("game", askOf(std::stoi(mode)));
    };
    expectEachItemForced({paidSpin, [this] { return ask("game", askOf(2)); }, finishRound, "2", kJackpot}, items);
}

TEST_F(JadeWyrm, OnlyAServerStartedForTestingForcesTheOutcomeThatASpinAsksFor) {
    RequestParameters asking = askOf(0);
    asking["debug_spin_no"] = "3";
    EXPECT_EQ(ask("game", asking).at("enter_bonus"), "2") << "the item that climbs every tier opens the wheel";

    // A live server plays such spins as it plays any other: the same seed gives the same answers.
    const auto playLive = [this](const RequestParameters& parameters) {
        // Leaves forcesTestSpins at its default. Seed and clock are fixed, so two runs can differ
        // only through the parameters of their spins.
        server::PracticeServer live({.cipherKey = cipherKey, .seed = 1, .clock = [] { return kStartTime; }});
        live.setBalance(100'000'000'000);
        const ServerClient player{live.endpoint(), cipherKey};
        player.ask("login");
        player.ask("enter_game", {{"slot_kind", "21"}, {"tier", "0"}});
        Json answers = Json::array();
        for (int spin = 0; spin < 12; ++spin)
            answers.push_back(player.post("game", parameters).at("response"));
        return answers;
    };
    // Twelve whole answers are compared, with and without the number; had it any influence, the
    // two lists would part at some spin.
    EXPECT_EQ(playLive(asking), playLive(askOf(0)));
}

TEST_F(JadeWyrm, ANormalServerForcesNothingThatAServerStartedForTestingNotedInTheFolder) {
    // Declared before both servers, so the folder outlives them.
    const TempFolder data;
    const auto started = [&](bool forTesting) {
        return std::make_unique<server::PracticeServer>(server::ServerOptions{.dataFolder = data.path(),
                                                                              .cipherKey = cipherKey,
                                                                              .seed = 1,
                                                                              .clock = [] { return kStartTime; },
                                                                              .forcesTestSpins = forTesting});
    };
    // Has no endpoint yet. Both servers are visited with the same key and device, which makes the
    // second login meet the player whom the first server saved.
    const ServerClient player{{}, cipherKey, "aiming-device"};
    const auto playOn = [&](server::PracticeServer& on) {
        ServerClient here = player;
        here.endpoint = on.endpoint();
        return here;
    };
    {
        // Lives only in this block: it is gone before the normal server opens the same folder.
        const auto testing = started(true);
        const ServerClient here = playOn(*testing);
        here.ask("login");
        testing->setBalance(100'000'000'000);
        here.ask("enter_game", {{"slot_kind", "21"}, {"tier", "0"}});
        RequestParameters asking = askOf(0);
        asking["debug_spin_no"] = "3";  // every tier climbed, and grand at the top
        // The wheel is opened but not turned, so the aimed round is still owed when this server
        // stops.
        ASSERT_EQ(here.ask("game", asking).at("enter_bonus"), "2");
    }
    const auto normal = started(false);
    const ServerClient here = playOn(*normal);
    here.ask("login");
    // Counts the turns after which the wheel is still owed. Had the aim been followed, tiers 0 to
    // 3 would each answer "2" and the count would reach 4 before grand ended the round.
    int tier = 0;
    while (here.ask("game", askOf(2)).at("enter_bonus") == "2")
        ++tier;
    EXPECT_LT(tier, 4) << "the round climbed as the aim would have it";
}

TEST(JadeWyrmWheel, AJackpotRaisesTheTierAndGrandsAtTheTopBetIsPaidWholeAndEndsTheRound) {
    const server::Machine& machine = server::viridiReDazovirMachine();
    constexpr Chips kTopBet = 250'000'000;
    const Chips grand = rules::viridiReDazovirJackpotLabel(
        rules::viridiReDazovirAnsweredPool(rules::kViridiReDazovirGrandPool), kTopBet);
    EXPECT_GT(grand, Chips{1} << 31);
    server::Random random(5);
    for (int tier = 0; tier < rules::kViridiReDazovirWheelTiers; ++tier) {
        int jackpots = 0;
        for (int turn = 0; turn < 600; ++turn) {
            server::MachineState state;
            state.roundOwed = 1;
            state.round["tier"] = tier;
            const server::RoundOutcome outcome = machine.playRound(state, machine.typicalAsk(state), kTopBet, random);
            // Only jackpots are of interest here. The check after the loop requires at least one
            // in the 600 turns of each tier, so skipping cannot empty the test.
            if (outcome.members.at("wheel_value").get<int>() != rules::kViridiReDazovirJackpotCode) continue;
            ++jackpots;
            ASSERT_EQ(outcome.creditOf("jackpot_money", rules::kViridiReDazovirGrandPool),
                      tier < 4 ? kTopBet / 25 * rules::kViridiReDazovirJackpotLineBets.at(tier) : grand);
            ASSERT_EQ(state.roundOwed != 0, tier < 4);
            if (tier < 4) {
                ASSERT_EQ(state.round.at("tier"), tier + 1);
            }
        }
        EXPECT_GT(jackpots, 0) << tier;
    }
}

TEST(TieredWheelReturns, BothReturnAboutNinetyTwoInAHundred) {
    // VORPA_SPINS sets the number of spins for a longer measurement and also has the breakdown
    // printed. Without it 20,000 spins are played quietly.
    const char* length = std::getenv("VORPA_SPINS");
    for (const auto machine : {server::dazevazAdivivivMachine, server::viridiReDazovirMachine}) {
        const server::Returns returns = server::measureReturns(machine(), length ? std::atoll(length) : 20'000);
        if (length) std::printf("%sreturn %.2f%%\n", returns.breakdown().c_str(), 100 * returns.rate());
        // Accepts 0.85 to 0.99: a short run scatters widely, above all with rare, large jackpots.
        EXPECT_NEAR(returns.rate(), 0.92, 0.07) << returns.breakdown();
    }
}

}  // namespace
}  // namespace vorpa
