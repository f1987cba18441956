/*
 * Checks the two three-reel machines and the features that go with them: which rows pay, which
 * scatters count, how a total bet is read, which rank the reels deal and how a hand of five cards
 * is judged. The windows carry tempting symbols in the rows that must not count, so that reading a
 * wrong row changes the result. The hands are tested by themselves, from cards built in place
 * rather than dealt by a window.
 */
#include <gmock/gmock.h>

#include "Rules/LineEvaluation.h"
#include "Rules/Machines/VevurAzedo.h"
#include "Rules/Machines/VozuvIduvo.h"

namespace vorpa::rules {
namespace {

TEST(ThreeReels, OnlyTheMiddleRowPaysWithoutWilds) {
    // From the top row down; the top and bottom rows would pay three cherries and three sevens.
    const Window window = Window::fromRows({{0, 0, 0}, {9, 9, 4}, {7, 7, 7}});
    const Evaluation lines = evaluate(kVevurAzedo, window);
    ASSERT_EQ(lines.wins.size(), 1u);
    EXPECT_EQ(lines.wins[0].line, 0);
    // Two 9s from the left pay 77 although the third reel shows a 4; a run need not fill the row.
    EXPECT_EQ(lines.wins[0].run, (rules::Run{9, 2, 77}));

    EXPECT_EQ(evaluate(kVevurAzedo, Window::fromRows({{1, 1, 1}, {8, 4, 8}, {2, 2, 2}})).total, 2) << "a seven alone";
    EXPECT_EQ(evaluate(kVevurAzedo, Window::fromRows({{1, 1, 1}, {10, 10, 10}, {2, 2, 2}})).total, 0);
    EXPECT_EQ(evaluate(kVozuvIduvo, Window::fromRows({{10, 10, 10}, {14, 14, 14}, {12, 12, 12}})).total, 20);
}

TEST(ThreeReels, ScattersCountOnTheMiddleRowAlone) {
    // Eight scatters are in the window, but only the two in the middle row count.
    EXPECT_EQ(countScatters(kVevurAzedo, Window::fromRows({{10, 10, 10}, {10, 0, 10}, {10, 10, 10}})), 2);
}

TEST(ThreeReels, TheLineMenuMultipliesALineBetUpToTheHighestBet) {
    struct Case {
        Chips total;
        std::optional<Chips> lineBet;
    };
    // A total is 25 times the line bet times one to three lines: 375 is three lines at 5.
    // 30,000,000 is three lines at the highest line bet, so one chip more can't be read as a bet.
    const Case cases[]{
        {25 * 1000, 1000},         {2 * 25 * 1000, 1000}, {3 * 25 * 1000, 1000},      {3 * 25 * 400'000, 400'000},
        {25 * 1001, std::nullopt}, {3 * 25 * 5, 5},       {30'000'001, std::nullopt}, {0, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Bet> bet = readBet(kVevurAzedo, c.total);
        // Reduced to the line bet, so a refused total and a misread one are caught by the same
        // comparison.
        EXPECT_EQ(bet ? std::optional{bet->lineBet} : std::nullopt, c.lineBet) << c.total;
    }
    EXPECT_FALSE(readBet(kVozuvIduvo, 3 * 25 * 5)) << "a machine without a menu takes one line bet only";
}

TEST(ThreeReels, TheMiddleRowDealsARankWhenItShowsThreeOfOne) {
    EXPECT_EQ(dealtRank(Window::fromRows({{10, 11, 12}, {13, 13, 13}, {14, 10, 11}})), 13);
    // The outer rows are full of 13s, but the 12 in the middle row breaks the three, so no rank is
    // dealt.
    EXPECT_EQ(dealtRank(Window::fromRows({{13, 13, 13}, {13, 12, 13}, {13, 13, 13}})), std::nullopt);
}

TEST(PokerHand, TheBestHandMarksTheCardsThatMakeIt) {
    const auto cards = [](std::initializer_list<std::pair<Symbol, int>> list) {
        // The array has kHandSize places and transform doesn't check them, so a list must not be
        // longer than that.
        std::array<Card, kHandSize> hand{};
        std::ranges::transform(list, hand.begin(), [](auto card) { return Card{card.first, card.second}; });
        return hand;
    };
    struct Case {
        std::array<Card, kHandSize> cards;
        Hand hand;
        // Indexes into the hand as dealt, in rising order. In {10, 11, 10, 14, 11} the pairs are
        // at 0, 2 and 1, 4, and the 14 at 3 is left out.
        std::vector<int> places;
    };
    // The cards come unsorted, and the same card may occur more than once. Where several hands
    // fit, the best is named: five equal cards share a suit too, yet count as five of a kind and
    // not as a flush.
    const Case cases[]{
        {cards({{14, 0}, {12, 0}, {10, 0}, {13, 0}, {11, 0}}), Hand::RoyalFlush, {0, 1, 2, 3, 4}},
        {cards({{14, 1}, {12, 0}, {10, 0}, {13, 0}, {11, 0}}), Hand::Straight, {0, 1, 2, 3, 4}},
        {cards({{13, 0}, {13, 1}, {10, 2}, {13, 3}, {13, 0}}), Hand::FourOfAKind, {0, 1, 3, 4}},
        {cards({{10, 0}, {11, 1}, {10, 2}, {14, 3}, {11, 0}}), Hand::TwoPairs, {0, 1, 2, 4}},
        {cards({{11, 0}, {12, 1}, {12, 2}, {13, 3}, {14, 0}}), Hand::OnePair, {1, 2}},
        {cards({{14, 0}, {13, 1}, {14, 2}, {13, 3}, {14, 0}}), Hand::FullHouse, {0, 1, 2, 3, 4}},
        {cards({{14, 2}, {14, 2}, {14, 2}, {14, 2}, {14, 2}}), Hand::FiveOfAKind, {0, 1, 2, 3, 4}},
        {cards({{12, 3}, {12, 3}, {10, 3}, {11, 3}, {14, 3}}), Hand::Flush, {0, 1, 2, 3, 4}},
        {cards({{12, 3}, {10, 1}, {12, 0}, {11, 3}, {12, 2}}), Hand::ThreeOfAKind, {0, 2, 4}},
        {cards({{10, 3}, {10, 1}, {14, 0}, {14, 3}, {12, 2}}), Hand::TwoPairs, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        const MadeHand made = evaluateHand(c.cards);
        EXPECT_EQ(made.hand, c.hand) << testing::PrintToString(c.places);
        EXPECT_EQ(made.places, c.places) << static_cast<int>(c.hand);
    }
}

}  // namespace
}  // namespace vorpa::rules
