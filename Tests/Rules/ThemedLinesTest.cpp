#include <map>

#include "Rules/LineEvaluation.h"
#include "Rules/Machines/Classic.h"
#include "Rules/Machines/Ridide.h"
#include "Rules/Machines/VeridaDerOdaver.h"
#include "Tests/Rules/Runs.h"

namespace vorpa::rules {
namespace {

/// What one line returns of its bet, over every stop of every reel alike.
double lineReturn(const MachineRules& rules, int set, int drawnMultiplier) {
    const StripSet& strips = rules.strips[set];
    std::vector<std::map<Symbol, int>> counts(strips.size());
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        for (const Symbol symbol : strips[reel]) {
            ++counts[reel][symbol];
        }
    }
    std::vector<Symbol> line(strips.size());
    const auto sum = [&](const auto& self, std::size_t reel) -> double {
        if (reel == strips.size()) return static_cast<double>(bestRun(rules, line, drawnMultiplier).pay);
        double total = 0;
        for (const auto& [symbol, count] : counts[reel]) {
            line[reel] = symbol;
            total += count * self(self, reel + 1) / strips[reel].size();
        }
        return total;
    };
    return sum(sum, 0);
}

TEST(ThemedLines, TheStripsReturnWhatTheyAreKnownToWithoutFeatures) {
    EXPECT_NEAR(lineReturn(kClassic, kNormalStrips, 0), 0.78, 0.01);
    EXPECT_NEAR(lineReturn(kVeridaDerOdaver, kNormalStrips, 0), 0.17, 0.01);
    EXPECT_NEAR(lineReturn(kRidide, kNormalStrips, 0), 0.60, 0.01);
    EXPECT_NEAR(lineReturn(kRidide, kFreeSpinStrips, 1), 3.21, 0.01);
}

TEST(ThemedLines, TheMultiplyingWildMultipliesOnlyTheRunItIsIn) {
    expectRuns(kRidide, 2,
               {
                   {{0, 1, 5, 5, 7}, 0, 2, 20 * 2},  // a tie of the two readings goes to the plain one
                   {{1, 1, 1, 1, 1}, 1, 5, 3000 * 10},
                   {{6, 6, 7, 1, 7}, kNoSymbol, 0, 0},
                   {{7, 7, 7, 9, 1}, 7, 3, 4},
                   {{1, 0, 4, 1, 9}, 1, 2, 20 * 2},  // a plain wild ends the lead of a multiplying one
               });
    expectRuns(kRidide, 3, {{{9, 1, 9, 10, 10}, 9, 3, 2 * 3}});
    expectRuns(kRidide, 0, {{{0, 1, 5, 5, 7}, 0, 2, 20}, {{2, 1, 2, 2, 0}, 2, 5, 400}});
}

TEST(ThemedLines, ACandyWildMakesAWildRunPayAsThePot) {
    constexpr Symbol candy = hansel::kCandyWild;
    expectRuns(kVeridaDerOdaver, 0,
               {
                   {{0, candy, 0, 3, 3}, hansel::kPot, 3, 10},
                   {{0, 0, 0, 0, 0}, 0, 5, 500},
                   {{0, 0, candy, 0, 0}, hansel::kPot, 5, 100},
                   {{candy, 5, 5, 0, 9}, 5, 4, 30},
                   {{0, candy, candy, 7, 7}, hansel::kPot, 3, 10},
                   {{2, 0, 2, 3, 3}, 2, 3, 20},
                   {{1, 1, 1, 1, 1}, kNoSymbol, 0, 0},  // Hansel pays nothing of his own
                   {{8, 8, candy, 8, 2}, 8, 4, 12},
               });
}

TEST(ThemedLines, HanselTurnsWildWithTheGretelsBesideHim) {
    struct Case {
        Window window;
        std::vector<Cell> wilds;
    };
    const Case cases[]{
        {Window::fromRows({{9, 9, 3, 9, 9}, {9, 2, 1, 2, 9}, {9, 9, 4, 9, 9}}), {{1, 1}, {1, 3}, {1, 2}}},
        {Window::fromRows({{9, 2, 3, 2, 9}, {9, 9, 2, 9, 9}, {9, 9, 1, 9, 9}}), {{1, 2}, {0, 2}}},
        {Window::fromRows({{9, 9, 1, 9, 9}, {9, 9, 3, 2, 9}, {9, 2, 1, 9, 9}}), {{0, 1}, {0, 2}}},
        {Window::fromRows({{9, 9, 1, 9, 9}, {9, 9, 3, 9, 9}, {9, 9, 1, 2, 9}}), {{0, 3}, {0, 2}}},
        {Window::fromRows({{9, 9, 4, 9, 9}, {9, 1, 2, 9, 9}, {9, 2, 4, 9, 9}}), {}},
        {Window::fromRows({{9, 9, 9, 9, 9}, {2, 2, 2, 2, 2}, {9, 9, 9, 9, 9}}), {}},
    };
    for (const auto& [window, wilds] : cases) {
        EXPECT_EQ(hansel::wildsOfHansel(window), wilds) << testing::PrintToString(window.symbols());
    }
}

TEST(ThemedLines, ThePotTurnsItsCandyAndTheCentreWild) {
    const Window window = Window::fromRows({{5, 3, 7, 4, 5}, {9, 4, 3, 5, 8}, {3, 5, 4, 3, 9}});
    EXPECT_EQ(hansel::candyWildsOf(window, 3), (std::vector<Cell>{hansel::kCentre, {1, 0}, {0, 4}}));
    EXPECT_EQ(hansel::candyWildsOf(window, 7), std::vector<Cell>{hansel::kCentre});

    Window turned = window;
    for (const Cell cell : hansel::candyWildsOf(window, 3)) {
        turned[cell] = hansel::kCandyWild + 3;
    }
    const Window counted = hansel::countedInFreeSpins(turned);
    EXPECT_EQ(counted, Window::fromRows({{5, 3, 7, 4, 5}, {12, 4, 12, 5, 8}, {3, 5, 4, 3, 12}}));
    std::map<int, Pay> pays;
    for (const LineResult& win : evaluate(kVeridaDerOdaver, counted).wins) {
        pays[win.line] = win.run.pay;
    }
    EXPECT_EQ(pays, (std::map<int, Pay>{{1, 12}, {5, 12}, {10, 15}, {11, 10}, {14, 3}, {20, 3}, {23, 3}}));
    EXPECT_FALSE(hansel::isWildEverywhere(kVeridaDerOdaver, counted));
}

TEST(ThemedLines, WildsOnEveryReelWithACandyOneAmongThemAreCelebrated) {
    const Window both = Window::fromRows({{0, 9, 9, 0, 9}, {9, 0, 12, 9, 12}, {9, 9, 9, 9, 9}});
    EXPECT_TRUE(hansel::isWildEverywhere(kVeridaDerOdaver, both));
    const Window plainOnly = Window::fromRows({{0, 9, 9, 0, 9}, {9, 0, 0, 9, 0}, {9, 9, 9, 9, 9}});
    EXPECT_FALSE(hansel::isWildEverywhere(kVeridaDerOdaver, plainOnly));
    const Window gap = Window::fromRows({{0, 9, 9, 9, 9}, {9, 0, 12, 9, 12}, {9, 9, 9, 9, 9}});
    EXPECT_FALSE(hansel::isWildEverywhere(kVeridaDerOdaver, gap));
}

}  // namespace
}  // namespace vorpa::rules
