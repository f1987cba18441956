/*
 * Checks line pays, wild substitution and free spin conditions of three five-reel machines against
 * results worked out by hand. The rows given to expectRuns hold five symbols, then the symbol
 * expected to win, the length of its run and its pay. Rules about whole columns or single cells
 * are checked on windows instead, most of them built from strips and stops.
 */
#include "Rules/LineEvaluation.h"
#include "Rules/Machines/DazariZuru.h"
#include "Rules/Machines/Vuviroraduz.h"
#include "Rules/Machines/ZezadivEze.h"
#include "Tests/Rules/Runs.h"

namespace vorpa::rules {
namespace {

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
    // Pattern 17 covers the three cells below. A count of exactly three wilds then shows that no
    // other cell turned or was wild already.
    applyWildPattern(window, 17);
    for (const Cell cell : {Cell{0, 0}, Cell{0, 2}, Cell{2, 3}}) {
        EXPECT_EQ(window[cell], 0);
    }
    EXPECT_EQ(window.count({0}), 3);
    // Valid numbers run from 0 to 19, so -1 and 20 are the nearest ones outside.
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

TEST(WildPatternMachines, VuviroraduzAddsTheFactorsOfItsWildsInARun) {
    // Factors in one run are summed: 12 counts 2 and 13 counts 4, so five of symbol 3 pay 75 * 6 =
    // 450, where a product would give 600.
    expectRuns(kVuviroraduz, 0,
               {
                   {{11, 9, 3, 3, 3}, 9, 2, 50},  // the leading wild stands for the plain one, and gives its x1
                   {{9, 10, 10, 4, 4}, kNoSymbol, 0, 0},
                   {{9, 9, 9, 9, 9}, 9, 5, 3000},
                   {{3, 3, 12, 3, 0}, 3, 4, 18 * 2},
                   {{3, 3, 12, 13, 3}, 3, 5, 75 * (2 + 4)},
                   {{8, 8, 14, 1, 1}, 8, 3, 60 * 8},
                   {{0, 0, 0, 0, 0}, 0, 5, 30},
               });
}

TEST(WildPatternMachines, DazariZuruMultipliesByTheServersFactorAndItsSuperwildIsWild) {
    // The factor 3 applies to the runs that hold symbol 1: 0, 5, 1, 5, 5 pays 450, while 0, 0, 0,
    // 7, 8 keeps its plain 75.
    expectRuns(kDazariZuru, 3,
               {
                   {{0, 5, 1, 5, 5}, 5, 5, 150 * 3},
                   {{0, 0, 1, 5, 5}, 0, 3, 75 * 3},  // a tie between the two readings
                   {{0, 0, 0, 7, 8}, 0, 3, 75},
                   {{11, 11, 11, 0, 0}, kNoSymbol, 0, 0},
                   {{2, 2, 12, 2, 6}, 2, 4, 80},
               });
    // A factor of 0 leaves the pay unmultiplied, so this run keeps its 150 instead of paying
    // nothing.
    expectRuns(kDazariZuru, 0, {{{0, 5, 1, 5, 5}, 5, 5, 150}});

    Window crowns(kDazariZuruStrips, {0, 0, 4, 0, 0}, 3);
    EXPECT_TRUE(winsSuperwildRespin(crowns));
    applySuperwild(crowns);
    EXPECT_EQ(crowns.count({kSuperwild}), 3);
    EXPECT_FALSE(winsSuperwildRespin(crowns));
    EXPECT_FALSE(winsSuperwildRespin(Window(kDazariZuruStrips, {0, 0, 3, 0, 0}, 3)));
}

}  // namespace
}  // namespace vorpa::rules
