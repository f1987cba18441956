/*
 * Checks how the run that pays on a line is chosen, and how the lines of a whole window are read
 * and added up. Lines worked out by hand go through expectRuns, which compares the symbol, length
 * and pay that bestRun gives; windows built from strips or from rows go to evaluate. A test that
 * needs other rules changes its own copy of kClassic, so the tests don't affect one another.
 */
#include "Rules/LineEvaluation.h"
#include "Rules/Machines/Classic.h"
#include "Tests/Rules/Runs.h"

namespace vorpa::rules {
namespace {

TEST(LineEvaluation, TakesTheBetterOfTheTwoRuns) {
    // Two leading 0s pay 20 by themselves, so in the first line the four 3s they help to make win
    // with 90; three 0s pay 100 and beat the four 9s, worth 20.
    expectRuns(kClassic, 0,
               {
                   {{0, 0, 3, 3, 7}, 3, 4, 90},
                   {{0, 0, 0, 9, 7}, 0, 3, 100},
                   {{0, 0, 9, 9, 7}, 0, 2, 20},  // a tie with four lemons
                   {{0, 0, 0, 0, 0}, 0, 5, 2000},
                   {{7, 0, 7, 2, 2}, 7, 3, 7},
                   {{0, 1, 0, 2, 1}, 1, 3, 60},
                   {{1, 2, 3, 4, 5}, kNoSymbol, 0, 0},
                   {{7, 7, 1, 7, 7}, kNoSymbol, 0, 0},
                   {{10, 0, 10, 0, 10}, kNoSymbol, 0, 0},
                   {{99, 99, 99, 99, 99}, kNoSymbol, 0, 0},
                   {{-3, -3, -3, 0, 0}, kNoSymbol, 0, 0},
               });
}

TEST(LineEvaluation, AddsTheFactorsOfTheWildsInTheRun) {
    MachineRules rules = kClassic;
    rules.wilds = {0, 1, 2};
    rules.multipliers = {{1, kDrawnMultiplier}, {2, 4}};
    expectRuns(rules, 3,
               {
                   {{9, 1, 9, 8, 2}, 9, 3, 5 * 3},
                   {{9, 1, 2, 9, 8}, 9, 4, 20 * (3 + 4)},
                   {{0, 1, 5, 5, 7}, 0, 2, 20 * 3},  // another kind of wild ends the leading one's choice
               });
    // With 0 drawn the wild still completes the run, and the plain 5 is paid, not 5 * 0.
    expectRuns(rules, 0, {{{9, 1, 9, 8, 8}, 9, 3, 5}});
}

TEST(LineEvaluation, LetsAMachineSayWhatIsTheSameAndWhatItPaysAs) {
    MachineRules rules = kClassic;
    rules.isSame = [](Symbol one, Symbol other) { return one == other || (one / 3 == 1 && other / 3 == 1); };
    // In {3, 5, 4} the run is led by a 3 but ends in a 4, so it pays as 5.
    rules.paysAs = [](Symbol symbol, Symbols run) { return run.back() == symbol ? symbol : 5; };
    expectRuns(rules, 0, {{{3, 3, 3, 9, 9}, 3, 3, 21}, {{3, 5, 4, 9, 9}, 5, 3, 12}});
}

TEST(LineEvaluation, ReadsAWindowFromTheStripsAndAddsUpItsLines) {
    const Window window(kClassicStrips, {4, 15, 20, 6, 7}, 3);
    EXPECT_EQ(window, Window::fromRows({{8, 6, 8, 4, 5}, {1, 1, 1, 1, 1}, {7, 4, 10, 7, 6}}));
    EXPECT_THAT(Window(kClassicStrips, {24, 0, 0, 0, 0}, 3).column(0), testing::ElementsAre(4, 6, 2));

    const Evaluation lines = evaluate(kClassic, window);
    std::map<int, Pay> pays;
    for (const LineResult& win : lines.wins) {
        pays[win.line] = win.run.pay;
    }
    // Keyed by line, so the order of the wins is free; 1200 + 12 + 12 gives the total of 1224.
    EXPECT_EQ(pays, (std::map<int, Pay>{{1, 1200}, {4, 12}, {5, 12}}));
    EXPECT_EQ(lines.total, 1224);
    EXPECT_TRUE(winsWith(kClassic, window, lines, 1));
    EXPECT_FALSE(winsWith(kClassic, window, lines, 8));
}

TEST(LineEvaluation, FiveOfAKindIsTheLowestSymbolThatFillsALineWithoutWilds) {
    const Window window = Window::fromRows({{4, 4, 4, 4, 4}, {1, 1, 0, 1, 1}, {3, 3, 3, 3, 3}});
    EXPECT_EQ(evaluate(kClassic, window).fiveOfAKind, 3);
}

}  // namespace
}  // namespace vorpa::rules
