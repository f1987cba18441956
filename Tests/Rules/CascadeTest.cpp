/*
 * Checks the tumbling-gem rules of kDuduDodaVavo: how a line is read, how one spin chains, and
 * what the strips return over many. A cascade pays a window, clears the winning cells, lets gems
 * drop in and repeats until a window pays nothing; the tests follow that loop step by step and
 * also compare known totals. Stops wrap at the strip length of 25.
 */
#include "Rules/Machines/DuduDodaVavo.h"
#include "Tests/Rules/Runs.h"

namespace vorpa::rules {
namespace {

constexpr Symbol kWild = 0;
constexpr Symbol kHigh = 1;
constexpr Symbol kLow1 = 6;
constexpr Symbol kLow2 = 7;

TEST(Cascade, ALineReadsItsWildLeadAgainstItsFirstGem) {
    // Each row gives five symbols, then the symbol paid, the run's length and its pay. Two wilds,
    // two kHigh and a kLow1 read as four kHigh for 16, since the leading wilds take on the first
    // gem behind them.
    expectRuns(kDuduDodaVavo, 0,
               {
                   {{kWild, kWild, kHigh, kHigh, kLow1}, kHigh, 4, 16},
                   {{kWild, kWild, kWild, kWild, kWild}, kWild, 5, 48},  // a tie goes to the plain run
                   {{kWild, kLow1, kWild, kLow2, kLow2}, kLow1, 3, 2},
                   {{kHigh, kWild, kWild, kWild, kWild}, kHigh, 5, 32},
                   {{kWild, kWild, kWild, kWild, kHigh}, kHigh, 5, 32},
                   {{4, 4, 9, 9, 9}, kNoSymbol, 0, 0},  // two of middle 3 pay nothing
               });
}

TEST(Cascade, TheWorkedSpinsChainAsTheyAreKnownTo) {
    struct Case {
        Stops stops;
        std::size_t steps;
        Pay total;
    };
    const Case cases[]{
        {{0, 12, 13, 19, 24}, 2, 66},
        {{10, 14, 12, 10, 12}, 5, 40},
        {{4, 18, 24, 2, 8}, 0, 0},
        {{30, 14, 12, 10, 12}, 0, 0},  // 30 is 5
    };
    for (const auto& [stops, steps, total] : cases) {
        const Cascade chain = cascade(kDuduDodaVavo, stops);
        EXPECT_EQ(chain.steps.size(), steps) << testing::PrintToString(stops);
        EXPECT_EQ(chain.total, total) << testing::PrintToString(stops);
    }
    EXPECT_EQ(cascade(kDuduDodaVavo, {30, 14, 12, 10, 12}).last, cascade(kDuduDodaVavo, {5, 14, 12, 10, 12}).last);
}

TEST(Cascade, EachStepBlastsItsWinsAndDropsTheNextGemsOfTheStrips) {
    const Stops stops{10, 14, 12, 10, 12};
    const Cascade chain = cascade(kDuduDodaVavo, stops);
    ASSERT_FALSE(chain.steps.empty());
    EXPECT_EQ(chain.steps[0].window, Window(kDuduDodaVavoStrips, stops, 3));
    // The window shows three cells from each stop, so the first gem to drop is the one at stop +
    // 3: a stop of 10 shows 10 to 12 and draws 13 next.
    std::vector<int> next{13, 17, 15, 13, 15};
    Pay total = 0;
    for (std::size_t index = 0; index < chain.steps.size(); ++index) {
        const CascadeStep& step = chain.steps[index];
        EXPECT_EQ(step.multiplier, cascadeMultiplier(static_cast<int>(index) + 1));
        EXPECT_EQ(step.pay, step.lines.total * step.multiplier);
        total += step.pay;
        const Window& after = index + 1 < chain.steps.size() ? chain.steps[index + 1].window : chain.last;
        for (int column = 0; column < 5; ++column) {
            const auto blasted = std::ranges::count(step.cleared, column, &Cell::column);
            ASSERT_EQ(std::ssize(step.drops[column]), blasted);
            // The survivors fall, in their order; the new gems stand above them in the strip's order.
            std::vector<Symbol> expected;
            // Row 0 is the bottom, so the survivors are gathered upwards and the new gems follow
            // on top.
            for (int row = 0; row < 3; ++row) {
                if (std::ranges::find(step.cleared, Cell{row, column}) == step.cleared.end())
                    expected.push_back(step.window[{row, column}]);
            }
            for (const Symbol symbol : step.drops[column]) {
                EXPECT_EQ(symbol, kDuduDodaVavoStrips[column][next[column]]);
                next[column] = (next[column] + 1) % 25;
                expected.push_back(symbol);
            }
            const Symbols shown = after.column(column);
            EXPECT_EQ(std::vector<Symbol>(shown.begin(), shown.end()), expected) << index << " " << column;
        }
    }
    EXPECT_EQ(chain.total, total);
    // The chain may end only on a window without a win.
    EXPECT_EQ(evaluate(kDuduDodaVavo, chain.last).total, 0);
}

TEST(Cascade, TheMultiplierClimbsToTenAndStays) {
    const int expected[]{1, 2, 2, 2, 3, 3, 5, 5, 5, 10, 10, 10};
    for (int step = 1; step <= 12; ++step) {
        EXPECT_EQ(cascadeMultiplier(step), expected[step - 1]) << step;
    }
}

// Over every stop of four columns, the fifth's following from them: 99.2% of the bet, and a chain of five steps or
// more once in 24 spins. The server weights the outcomes down from there.
TEST(Cascade, TheStripsReturnWhatTheyAreKnownToAtUniformStops) {
    Pay total = 0;
    int longChains = 0;
    int spins = 0;
    for (int a = 0; a < 25; ++a) {
        for (int b = 0; b < 25; ++b) {
            for (int c = 0; c < 25; ++c) {
                for (int d = 0; d < 25; ++d) {
                    // The factors 1 to 4 share no divisor with 25, so whichever four columns are
                    // taken, each combination of their stops comes up exactly once, in 390,625
                    // spins instead of 25 times as many.
                    const Cascade chain = cascade(kDuduDodaVavo, {a, b, c, d, (a + 2 * b + 3 * c + 4 * d) % 25});
                    total += chain.total;
                    longChains += chain.steps.size() >= kCelebratedChain;
                    ++spins;
                }
            }
        }
    }
    // Pay is counted in line bets, so dividing by the lines makes the average a share of the whole
    // bet.
    EXPECT_NEAR(static_cast<double>(total) / spins / kDuduDodaVavo.lineCount(), 0.992, 0.001);
    EXPECT_NEAR(static_cast<double>(spins) / longChains, 23.7, 0.1);
}

}  // namespace
}  // namespace vorpa::rules
