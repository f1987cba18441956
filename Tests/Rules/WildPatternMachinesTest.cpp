#include <gmock/gmock.h>

#include "Rules/LineEvaluation.h"
#include "Rules/Machines/ZezadivEze.h"

namespace vorpa::rules {
namespace {

struct Line {
    std::vector<Symbol> symbols;
    Symbol symbol;
    int length;
    Pay pay;
};

void expectRuns(const MachineRules& rules, int drawnMultiplier, std::initializer_list<Line> lines) {
    for (const Line& line : lines) {
        const Run run = bestRun(rules, line.symbols, drawnMultiplier);
        EXPECT_EQ(std::tie(run.symbol, run.length, run.pay), std::tie(line.symbol, line.length, line.pay))
            << testing::PrintToString(line.symbols);
    }
}

TEST(WildPatternMachines, ZezadivEzePaysItsLinesAsWorkedOutByHand) {
    expectRuns(kZezadivEze, 0,
               {
                   {{0, 0, 0, 0, 0}, 0, 5, 2000},
                   {{0, 0, 6, 6, 6}, 6, 5, 180},  // beats two wilds' 6
                   {{0, 1, 1, 2, 9}, 1, 3, 40},
                   {{1, 0, 1, 1, 0}, 1, 5, 1500},
                   {{0, 0, 10, 9, 9}, 0, 2, 6},  // two wilds beat three of the letter they lead to
                   {{4, 4, 0, 3, 3}, 4, 3, 16},
                   {{6, 7, 8, 9, 10}, kNoSymbol, 0, 0},
               });
    const Evaluation spelled = evaluate(kZezadivEze, Window(kZezadivEzeStrips, kZezadivEzeTriggerStops, 3));
    EXPECT_EQ(spelled.total, 0) << "the letters that win free spins pay nothing on the lines";
}

TEST(WildPatternMachines, APatternTurnsItsThreeCellsWildAndOnlyTwentyExist) {
    Window window(kZezadivEzeFreeSpinStrips, {0, 0, 0, 0, 0}, 3);
    const Window before = window;
    applyWildPattern(window, 17);
    for (const Cell cell : {Cell{0, 0}, Cell{0, 2}, Cell{2, 3}}) {
        EXPECT_EQ(window[cell], 0);
    }
    EXPECT_EQ(window.count({0}), 3);
    for (const int number : {-1, 20, 1'000'000}) {
        Window unchanged = before;
        applyWildPattern(unchanged, number);
        EXPECT_EQ(unchanged, before) << number;
    }
}

TEST(WildPatternMachines, FreeSpinsNeedEveryReelFullOfItsOwnLetter) {
    const Window spelled(kZezadivEzeStrips, kZezadivEzeTriggerStops, 3);
    for (int column = 0; column < 5; ++column) {
        EXPECT_TRUE(isFullOfItsLetter(spelled, column));
    }
    const Window shifted(kZezadivEzeStrips, {16, 15, 18, 4, 9}, 3);
    EXPECT_FALSE(isFullOfItsLetter(shifted, 0));
    EXPECT_FALSE(isFullOfItsLetter(Window::fromRows({{7}, {7}, {7}}), 0)) << "another reel's letter";
}

}  // namespace
}  // namespace vorpa::rules
