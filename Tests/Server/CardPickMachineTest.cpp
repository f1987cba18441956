/*
 * Follows one machine through its jackpots, its pick of cards and the free spins that the pick
 * leads to. Spins are forced to a stop or an outcome class, and the answers are compared with the
 * rules evaluated separately. The pick is a state kept by the server: it blocks paid spins, can be
 * resumed by entering the machine again, and ends with the factor that multiplies the free spins.
 */
#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "Classes/Core/ServerValue.h"
#include "Rules/Machines/DovedUrudOdoda.h"
#include "Server/Machines/Machine.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::OutcomeClass;

constexpr SlotKind kKind = SlotKind::DovedUrudOdoda;
constexpr Chips kBet = 25'000;
constexpr Chips kSeed = 5'000'000;
/// Reels 2 to 4 on their three mirror balls.
const rules::Stops kNineJackpots{0, 22, 22, 22, 0};

/// The Mirrorball on the server: its jackpots by count from the shared pool, and the pick of cards before its free
/// spins.
class CardPickMachine : public ServerTest {
protected:
    CardPickMachine() { server.setBalance(100'000'000); }

    Json enter() const { return ask("enter_game", {{"slot_kind", "14"}, {"tier", "0"}}).at("game_info"); }

    Json spin(ForcedSpin forced, bool isFree = false) {
        server.script(std::move(forced));
        return ask("game", spinOf(kKind, kBet, isFree));
    }

    static RequestParameters pickOf(int card) {
        return {{"slot_kind", "14"},
                {"total_bet", "0"},
                {"tier", "0"},
                {"is_select_mode", "1"},
                {"select_card_idx", std::to_string(card)}};
    }

    // The board arrives as one text and becomes 20 numbers; card 1 stands at position 0, and 0
    // means face down.
    static std::vector<int> boardOf(const Json& object) {
        return ServerValue::ofText(object.at("select_arr_idx_list").get<std::string>()).toInts();
    }

    /// Opens the cards face down from the first until the pick ends, and gives its last answer.
    Json pickToTheEnd() {
        // The board is read afresh before each pick, because a card opened earlier would be
        // refused. An answer with enter_bonus 1 ends the pick.
        for (int card = 1; card <= 20; ++card) {
            if (boardOf(enter()).at(card - 1) != 0) continue;
            Json answer = ask("game", pickOf(card));
            if (answer.value("enter_bonus", "0") == "1") return answer;
        }
        ADD_FAILURE() << "the pick never ended";
        return {};
    }
};

TEST_F(CardPickMachine, EverySpinTellsItsJackpotsWhichThePoolPaysItsShareOf) {
    EXPECT_EQ(numberOf(enter().at("jackpot_prize_pool")), kSeed);
    const Json lost = spin({.outcomeClass = OutcomeClass::Loss});
    for (const char* member : {"bonus_money", "jackpot_money", "multiply", "enter_select"}) {
        EXPECT_EQ(lost.at(member), "0") << member;
    }
    EXPECT_TRUE(lost.contains("bonus_count"));
    EXPECT_FALSE(lost.contains("is_select_mode"));
    // A paid spin adds a hundredth of its bet: 5'000'000 + 250 = 5'000'250.
    EXPECT_EQ(numberOf(lost.at("jackpot_prize_pool")), kSeed + kBet / 100);

    const Chips before = server.balance();
    // The winning spin's own share joins the pool before the jackpot is worked out, so two spins
    // have added 500 by then.
    const Chips pool = kSeed + 2 * kBet / 100;
    const Json grand = spin({.stops = kNineJackpots});
    EXPECT_EQ(grand.at("bonus_count"), "9");
    EXPECT_EQ(numberOf(grand.at("bonus_money")), 300 * kBet);
    const Chips fromPool = numberOf(grand.at("jackpot_money"));
    // The label for nine is the whole prize. Its fixed part of 300 bets, 7'500'000 chips, is told
    // as bonus_money, and the pool pays the rest.
    EXPECT_EQ(fromPool, rules::kDovedUrudOdodaJackpots.label(9, kBet, pool) - 300 * kBet);
    EXPECT_EQ(server.balance(), before - kBet + numberOf(grand.at("win_money")) + 300 * kBet + fromPool);
    // The house keeps the pool at its seed at least.
    EXPECT_EQ(numberOf(grand.at("jackpot_prize_pool")), kSeed);
}

TEST_F(CardPickMachine, ThreeScattersOpenAPickOfCardsThatEndsWithAFactorForFiveFreeSpins) {
    const Json trigger = spin({.outcomeClass = OutcomeClass::FreeSpins});
    EXPECT_EQ(trigger.at("enter_select"), "1");
    EXPECT_EQ(trigger.at("enter_bonus"), "0");
    EXPECT_EQ(boardOf(trigger), std::vector<int>(20, 0));
    EXPECT_EQ(trigger.at("hit_multl6"), "0");
    EXPECT_TRUE(refuses("game", spinOf(kKind, kBet)));

    // Cards are numbered from 1 to 20, so these are the nearest numbers outside.
    for (const int card : {0, 21}) {
        EXPECT_TRUE(refuses("game", pickOf(card))) << card;
    }
    const Json first = ask("game", pickOf(7));
    EXPECT_GT(boardOf(first).at(6), 10);
    EXPECT_EQ(std::ranges::count(boardOf(first), 0), 19);
    // A lost answer is told again; a card that is open cannot be picked.
    EXPECT_EQ(boardOf(ask("game", pickOf(7))), boardOf(first));
    // Picking card 8 makes it the last step, so asking for card 7 now counts as a new pick of an
    // open card and not as a repeat.
    ask("game", pickOf(8));
    EXPECT_TRUE(refuses("game", pickOf(7)));

    const Json resumed = enter();
    EXPECT_EQ(resumed.at("is_select_mode"), "1");
    EXPECT_EQ(resumed.at("is_bonus_mode"), "0");
    EXPECT_EQ(std::ranges::count(boardOf(resumed), 0), 18);
    EXPECT_EQ(numberOf(resumed.at("total_bet")), kBet);

    const Json last = pickToTheEnd();
    const int factor = static_cast<int>(numberOf(last.at("multiply")));
    EXPECT_EQ(last.at("left_bonus_spin"), "5");
    // Every card is told: the opened ones as 10 and more, the others with what they held.
    std::map<int, int> held;
    std::map<int, int> hits;
    for (const int card : boardOf(last)) {
        // An opened card is told as 10 plus what it held: 13 and 3 both count as a held 3, but
        // only 13 is also a hit for 3.
        ++held[card % 10];
        if (card > 10) ++hits[card - 10];
    }
    // The deck is fixed and its counts add up to 20; only the places of the cards vary.
    EXPECT_EQ(held, (std::map<int, int>{{1, 3}, {2, 5}, {3, 5}, {4, 4}, {6, 3}}));
    for (const int each : rules::kDovedUrudOdodaFactors) {
        // An opened 1 counts towards every factor: two opened 3s and one opened 1 make three hits
        // for 3. Indexing the map gives 0 for a value that was never opened.
        EXPECT_EQ(numberOf(last.at(fmt::format("hit_multi{}", each))), hits[each] + hits[1]) << each;
        if (each > factor) {
            EXPECT_LT(hits[each] + hits[1], 3) << "the highest factor lit three times wins";
        }
    }
    EXPECT_EQ(hits[factor] + hits[1], 3);
    EXPECT_TRUE(refuses("game", pickOf(20)));

    EXPECT_EQ(enter().at("is_bonus_mode"), "1");
    for (int left = 4; left >= 0; --left) {
        const Json free = spin({.outcomeClass = OutcomeClass::GoodWin}, true);
        EXPECT_EQ(numberOf(free.at("multiply")), factor);
        const rules::Window window(rules::kDovedUrudOdodaFreeSpinStrips, stopsOf(free), 3);
        // The line bet is 1'000, and the factor is already part of the evaluated total.
        EXPECT_EQ(numberOf(free.at("win_money")),
                  rules::evaluate(rules::kDovedUrudOdoda, window, factor).total * 1'000);
        EXPECT_EQ(numberOf(free.at("left_bonus_spin")), left);
    }
    // The factor ends with the free spins, so the next paid spin tells 0.
    EXPECT_EQ(spin({.outcomeClass = OutcomeClass::Loss}).at("multiply"), "0");
}

TEST_F(CardPickMachine, APaidSpinTakesItsUnreadCardOnlyInThePlainForm) {
    RequestParameters paid = spinOf(kKind, kBet);
    paid.insert({{"is_select_mode", "0"}, {"select_card_idx", "0"}});
    // Several of these would read as zero to a lenient number parser and must still be refused.
    for (const char* written : {"00", "+0", "-0", " 0", "0x0", "zero", ""}) {
        paid["select_card_idx"] = written;
        EXPECT_TRUE(refuses("game", paid)) << written;
    }
    paid["select_card_idx"] = "0";
    EXPECT_FALSE(refuses("game", paid));
}

}  // namespace
}  // namespace vorpa
