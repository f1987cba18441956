/*
 * Plays two three-reel machines on a test server with scripted stops or outcome classes, and
 * checks the answers against the rules' own evaluation. The shared fixture puts the machine under
 * test in place and funds the player; a fixture for each machine adds its bets and requests. Both
 * machines keep state between spins, free spins in one and a table of cards in the other, so the
 * order of spins within a test matters. Entering the game again shows what the server has kept.
 */
#include "Rules/Machines/VevurAzedo.h"
#include "Rules/Machines/VozuvIduvo.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace server {
// These are declared in vorpa::server because the same names in another namespace would be
// different functions and would not link.
const Machine& vevurAzedoMachine();
const Machine& vozuvIduvoMachine();
}  // namespace server

namespace {

using server::ForcedSpin;
using server::OutcomeClass;

constexpr Chips kLineBet = 1'000;

class ThreeReels : public ServerTest {
protected:
    explicit ThreeReels(SlotKind kind, const server::Machine& machine) : kind(kind), standIn(kind, machine) {
        // Ample for every bet below: even the hundred drawn spins at 50000 stake no more than
        // 5000000.
        server.setBalance(100'000'000);
    }

    Json spin(Chips bet, ForcedSpin forced = {}, bool isFree = false) {
        // The script is set just before the request that it is meant for. With no argument an
        // empty script is set, which leaves the outcome to be drawn.
        server.script(std::move(forced));
        return ask("game", spinOf(kind, bet, isFree));
    }

    Json enter() {
        return ask("enter_game", {{"slot_kind", std::to_string(toInt(kind))}, {"tier", "0"}}).at("game_info");
    }

    const SlotKind kind;
    // Held as a member so that the machine stands in for its kind as long as the fixture lives.
    const server::MachineStandIn standIn;
};

class VevurAzedoSpins : public ThreeReels {
protected:
    VevurAzedoSpins() : ThreeReels(SlotKind::VevurAzedo, server::vevurAzedoMachine()) {}

    // Factors 1, 2 and 3 give the bets 25000, 50000 and 75000 that the machine accepts.
    static Chips betOf(int factor) { return 25 * kLineBet * factor; }
};

TEST_F(VevurAzedoSpins, TheMiddleRowShowsTheCellAfterEachStopAndPaysInTotalBetsOfAnyFactor) {
    // The refused bets are 100000, a factor too high; 24975, just below the smallest bet; and
    // 40000, which lies between two accepted ones.
    for (const Chips offMenu : {betOf(4), 25 * Chips{999}, 40 * kLineBet}) {
        EXPECT_TRUE(refuses("game", spinOf(kind, offMenu))) << offMenu;
    }
    // The cells 17, 18 and 19 of the strips are three of the sevens that pay 333 total bets.
    for (const int factor : {1, 2, 3}) {
        // A stop names the cell in the top row, so stops 16, 17 and 18 put cells 17, 18 and 19 in
        // the middle. At factor 1 that pays 333 * 25000 = 8325000.
        const Json won = spin(betOf(factor), {.stops = {16, 17, 18}});
        EXPECT_EQ(numberOf(won.at("win_money")), 333 * betOf(factor)) << factor;
        EXPECT_EQ(won.at("enter_bonus"), "0");
    }
    // Drawn spins, and once free spins come the spin that won them again, pay what the middle row shows.
    for (int count = 0; count < 100; ++count) {
        const Json response = spin(betOf(2));
        const rules::Window window(rules::kVevurAzedoStrips, stopsOf(response), 3);
        // An assertion that ends the test, so that one wrong rule is not reported a hundred times.
        ASSERT_EQ(numberOf(response.at("win_money")), rules::evaluate(rules::kVevurAzedo, window).total * betOf(2));
        for (const int stop : stopsOf(response)) {
            ASSERT_TRUE(stop >= 0 && stop <= 24) << stop;
        }
    }
}

TEST_F(VevurAzedoSpins, ThreeMiddleScattersGiveFiveFreeSpinsAtTheBetThatWonThemAlsoAfterAVisit) {
    // The cells 19, 20 and 21 are scatters.
    const Json trigger = spin(betOf(2), {.stops = {18, 19, 20}});
    EXPECT_EQ(trigger.at("enter_bonus"), "1");
    EXPECT_EQ(trigger.at("left_bonus_spin"), "5");
    EXPECT_EQ(trigger.at("win_money"), "0");

    // The request names 75000, but the win is reckoned at the 50000 that won the free spins. A
    // client cannot raise its free spins by asking for a higher bet.
    const Json first = spin(betOf(3), {.outcomeClass = OutcomeClass::GoodWin}, true);
    const rules::Window window(rules::kVevurAzedoFreeSpinStrips, stopsOf(first), 3);
    EXPECT_EQ(numberOf(first.at("win_money")), rules::evaluate(rules::kVevurAzedo, window).total * betOf(2));
    EXPECT_EQ(window.count({rules::kVevurAzedoScatter}), 0);

    // One of the five free spins has been played, so the visit must report four left and the bet
    // of the trigger.
    const Json run = enter();
    EXPECT_EQ(run.at("is_bonus_mode"), "1");
    EXPECT_EQ(run.at("left_bonus_spin"), "4");
    EXPECT_EQ(numberOf(run.at("total_bet")), betOf(2));
    for (int left = 3; left >= 0; --left) {
        // These stops pay 333 on the ordinary strips, but free spins have strips of their own, so
        // the expected win is evaluated from those. The four spins use up the rest, and only the
        // last, with none left, reports the exit.
        const Json free = spin(betOf(1), {.stops = {16, 17, 18}}, true);
        EXPECT_EQ(
            numberOf(free.at("win_money")),
            rules::evaluate(rules::kVevurAzedo, {rules::kVevurAzedoFreeSpinStrips, {16, 17, 18}, 3}).total * betOf(2));
        EXPECT_EQ(free.at("exit_bonus"), left == 0 ? "1" : "0");
    }
}

class VozuvIduvoSpins : public ThreeReels {
protected:
    static constexpr Chips kBet = 25 * kLineBet;
    static constexpr Chips kOtherBet = 25 * Chips{2'500};

    VozuvIduvoSpins() : ThreeReels(SlotKind::VozuvIduvo, server::vozuvIduvoMachine()) {}

    /// As the client asks, with the cards that its table shows.
    Json spin(Chips bet, int cardCount, std::optional<ForcedSpin> forced = {}) {
        if (forced) server.script(std::move(*forced));
        RequestParameters parameters = spinOf(kind, bet);
        parameters["card_count"] = std::to_string(cardCount);
        return ask("game", std::move(parameters));
    }

    /// A spin whose middle row shows three of `rank`, with a card of the suit that the reels show as `suit`.
    Json deal(rules::Symbol rank, int suit, int cardCount, Chips bet = kBet) {
        // Finds the first cell with the rank on each strip and stops one cell before it, which
        // brings it to the middle row. A rank in cell 0 gives -1, which wraps to the last cell.
        // The rank must occur on every strip.
        rules::Stops stops;
        for (const rules::Strip& strip : rules::kVozuvIduvoStrips) {
            const auto cell = static_cast<int>(std::ranges::find(strip, rank) - strip.begin());
            stops.push_back(rules::wrap(cell - 1, static_cast<int>(strip.size())));
        }
        return spin(bet, cardCount, ForcedSpin{.stops = stops, .members = {{"card_type", suit}}});
    }

    /// The cards of the entry, as rank and suit 0 to 3.
    std::vector<rules::Card> tableAtEntry() {
        const Json entry = enter();
        std::vector<rules::Card> cards;
        // Places are numbered from 1 without gaps, so the first absent key ends the table. An
        // empty table has no "card1" and gives an empty list.
        for (int place = 1; entry.contains("card" + std::to_string(place)); ++place) {
            cards.push_back({static_cast<rules::Symbol>(numberOf(entry.at("card" + std::to_string(place)))),
                             static_cast<int>(numberOf(entry.at("card_type" + std::to_string(place))))});
        }
        return cards;
    }
};

// Reels and cards number the ranks alike: this value is searched on the strips and also read back
// from the table.
constexpr rules::Symbol kKing = 13;

TEST_F(VozuvIduvoSpins, ThreeOfARankDealACardAndTheFifthMakesAHandThatIsPaidWithIt) {
    // An ordinary win deals no card; the keys may be absent or "0".
    const Json plain = spin(kBet, 0, ForcedSpin{.outcomeClass = OutcomeClass::GoodWin});
    for (const char* key : {"card_type", "card_made", "card_money", "enter_bonus"}) {
        EXPECT_TRUE(!plain.contains(key) || plain.at(key) == "0") << key;
    }
    // Three kings and two tens: a full house.
    const std::pair<rules::Symbol, int> cards[]{{kKing, 5}, {kKing, 6}, {rules::kTen, 8}, {kKing, 7}, {rules::kTen, 5}};
    // The count is both the index of the deal and the number of cards the client already shows, so
    // it must grow by one with each card dealt.
    for (int count = 0; count < 4; ++count) {
        const auto [rank, suit] = cards[count];
        const Json dealt = deal(rank, suit, count);
        EXPECT_EQ(numberOf(dealt.at("card_type")), suit);
        EXPECT_EQ(numberOf(dealt.at("win_money")), rules::kVozuvIduvo.pay(rank, 3) * kBet);
        EXPECT_FALSE(dealt.contains("card_made") || dealt.contains("card_money"));
    }
    const Chips before = server.balance();
    const Json hand = deal(rules::kTen, 5, 4);
    EXPECT_EQ(hand.at("card_made"), std::to_string(static_cast<int>(rules::Hand::FullHouse)));
    EXPECT_EQ(numberOf(hand.at("card_money")), 12 * kBet);
    EXPECT_EQ(numberOf(hand.at("win_money")), 2 * kBet);
    // The line win and the hand are paid separately: 50000 + 300000 less the bet of 25000 leaves
    // 325000 more than before. The finished hand then clears the table.
    EXPECT_EQ(numberOf(hand.at("user_info").at("balance")), before - kBet + 2 * kBet + 12 * kBet);
    EXPECT_TRUE(tableAtEntry().empty());
}

TEST_F(VozuvIduvoSpins, ABigWinIsAHandThatTheTableCelebrates) {
    // Two kings, a ten and a king: a ten or a king makes a full house, or four of a kind.
    const std::pair<rules::Symbol, int> cards[]{{kKing, 5}, {kKing, 6}, {rules::kTen, 8}, {kKing, 7}};
    for (int count = 0; count < 4; ++count) {
        deal(cards[count].first, cards[count].second, count);
    }
    // No stops are given, so the server has to find a fifth card that completes a hand. The full
    // house at 12 bets is the lower of the two possible pays.
    const Json big = spin(kBet, 4, ForcedSpin{.outcomeClass = OutcomeClass::BigWin});
    ASSERT_TRUE(big.contains("card_money"));
    EXPECT_GE(numberOf(big.at("card_money")), 12 * kBet);
}

TEST_F(VozuvIduvoSpins, TheTableWaitsForTheNextVisitUntilAnotherBetOrFewerCardsDropIt) {
    deal(kKing, 6, 0);
    deal(rules::kAce, 8, 1);
    spin(kBet, 2, ForcedSpin{.outcomeClass = OutcomeClass::Loss});
    // A losing spin leaves the table as it was. The reels show suits as 5 to 8 and the entry as 0
    // to 3, so 6 comes back as 1 and 8 as 3.
    EXPECT_EQ(tableAtEntry(), (std::vector<rules::Card>{{kKing, 1}, {rules::kAce, 3}}));
    EXPECT_EQ(numberOf(enter().at("total_bet")), kBet);
    EXPECT_FALSE(enter().contains("card3"));

    // The client still claims two cards, but the new bet of 62500 starts a table that holds only
    // the card dealt now.
    deal(kKing, 5, 2, kOtherBet);
    EXPECT_EQ(tableAtEntry(), (std::vector<rules::Card>{{kKing, 0}})) << "a new table at the new bet";
    EXPECT_EQ(numberOf(enter().at("total_bet")), kOtherBet);

    // The client dropped its table when the bet went away and back, and says so.
    deal(kKing, 7, 1, kOtherBet);
    // The server holds two cards here and the client reports none. That drops the table, unlike a
    // count that lags by a single card, which the next test treats as a lost answer.
    spin(kOtherBet, 0, ForcedSpin{.outcomeClass = OutcomeClass::Loss});
    EXPECT_TRUE(tableAtEntry().empty());
    for (const int absurd : {-1, 6}) {
        RequestParameters parameters = spinOf(kind, kBet);
        parameters["card_count"] = std::to_string(absurd);
        EXPECT_TRUE(refuses("game", parameters)) << absurd;
    }
}

TEST_F(VozuvIduvoSpins, AClientThatMissedADealIsToldItAgainWithoutADealOrAPayOfItsOwn) {
    const auto expectRepeat = [&](const Json& first, int cardCount) {
        const Chips balance = server.balance();
        // The count is the one sent with the first request, as from a client that never saw the
        // answer. The balance was read after the first spin, so a second stake or pay would show.
        const Json again = spin(kBet, cardCount);
        for (const char* key : {"reel_index_list", "win_money", "card_type", "card_made", "card_money"}) {
            // A key absent from both answers compares as equal empty text, so one check covers
            // deals with and without a finished hand.
            EXPECT_EQ(again.contains(key) ? again.at(key) : "", first.contains(key) ? first.at(key) : "") << key;
        }
        EXPECT_EQ(server.balance(), balance);
    };
    expectRepeat(deal(kKing, 5, 0), 0);
    EXPECT_EQ(tableAtEntry().size(), 1u);
    deal(kKing, 6, 1);
    deal(kKing, 7, 2);
    deal(kKing, 8, 3);
    // The fifth card has already emptied the table, yet the repeated count of 4 must still bring
    // back the hand and its pay without crediting it again.
    expectRepeat(deal(kKing, 5, 4), 4);
    EXPECT_TRUE(tableAtEntry().empty());

    const Chips balance = server.balance();
    // A count of 0 matches the empty table, so this is a new spin and costs its bet. It shows that
    // repeating does not go on after the client has caught up.
    spin(kBet, 0, ForcedSpin{.outcomeClass = OutcomeClass::Loss});
    EXPECT_EQ(server.balance(), balance - kBet);
}

}  // namespace
}  // namespace vorpa
