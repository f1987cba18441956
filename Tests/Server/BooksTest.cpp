/*
 * Checks that the player's books account for each chip staked, won or credited and agree with the
 * balance. The tests compare the books before and after forced spins, a bonus wheel and refused
 * requests, and start one player from a record that holds a balance alone.
 */
#include "Rules/SpecialBonuses.h"
#include "Server/Bonuses.h"
#include "Server/Machines/Spin.h"
#include "Server/Player.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

using server::ForcedSpin;
using server::OutcomeClass;

constexpr Chips kBet = 25'000;
constexpr Chips kLuckBet = 10'000;

using Books = ServerTest;

/// A record that the answer cannot show refuses the spin before anything is kept.
TEST_F(Books, ASpinWhoseAnswerCannotBeWrittenBooksNothing) {
    // A level above the highest is what keeps the answer from being written; the bet itself is
    // valid.
    server.edit([](server::Player& player) { player.level = rules::kMaxLevel + 1; });
    const server::Books before = server.player().books;
    EXPECT_TRUE(refuses("game", spinOf(SlotKind::Classic, kBet)));
    EXPECT_EQ(server.player().books.bets, before.bets);
}

TEST_F(Books, BookEveryChipUnderWhereItWentAndAddUpToTheBalance) {
    const server::Books start = server.player().books;
    ASSERT_EQ(start.balance(), server.balance());

    Chips won = 0;
    for (const OutcomeClass outcome : {OutcomeClass::GoodWin, OutcomeClass::Loss, OutcomeClass::BigWin}) {
        server.script(ForcedSpin{.outcomeClass = outcome});
        won += numberOf(ask("game", spinOf(SlotKind::Classic, kBet)).at("win_money"));
    }
    server.script(server::ForcedLuck{4});
    const Chips luck =
        numberOf(ask("special", {{"kind", "wheel_of_luck"}, {"bet", std::to_string(kLuckBet)}}).at("win_money"));
    // A refused bet must leave no trace in the sums below.
    EXPECT_TRUE(refuses("game", spinOf(SlotKind::Classic, 7)));

    const server::Books books = server.player().books;
    // Three spins and one wheel come to 3 * 25'000 + 10'000 = 85'000. The wheel's stake counts
    // among the bets, but its prize goes under credits, not wins.
    EXPECT_EQ(books.bets - start.bets, 3 * kBet + kLuckBet);
    EXPECT_EQ(books.wins - start.wins, won);
    EXPECT_EQ(books.credits - start.credits, luck);
    EXPECT_EQ(books.balance(), server.balance());

    server.setBalance(123);
    EXPECT_EQ(server.player().books.balance(), 123) << "a test's own balance keeps the books whole";
}

TEST(KeptBooks, BeginAtTheBalanceOfARecordKeptWithoutThem) {
    const server::Player player(7, server::StateBag(server::StateBag::Texts{{"PlayerRecord", R"({"balance": 777})"}}));
    EXPECT_EQ(player.books.balance(), 777);
}

}  // namespace
}  // namespace vorpa
