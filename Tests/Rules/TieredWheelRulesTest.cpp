/*
 * Checks the tables behind the two machines with tiered wheels: their strips, lines, wheel cells
 * and amounts. The strip tests use standsInWholeStacks and countOf to show that tall symbols are
 * never cut apart and that special symbols stand only in the strip set they belong to. The wheel
 * tests count how many cells each code has, as the odds follow from those counts. One line test
 * and the amounts compare single results with numbers worked out beforehand.
 */
#include <algorithm>
#include <map>

#include "Rules/Machines/DazevazAdiviviv.h"
#include "Rules/Machines/ViridiReDazovir.h"
#include "Tests/Rules/Runs.h"

namespace vorpa::rules {
namespace {

/// Whether every cell of `part` stands in a whole stack of `stack`, upwards along the strip, which wraps round.
bool standsInWholeStacks(const Strip& strip, const Strip& stack) {
    const auto size = static_cast<int>(strip.size());
    for (int at = 0; at < size; ++at) {
        const auto place = std::ranges::find(stack, strip[at]);
        if (place == stack.end()) continue;
        // The place in the stack tells where its bottom must be, and this may be before the start
        // of the strip: a 12 at stop 0, in the stack {13, 12, 11}, gives -1. The symbols of a
        // stack have to differ, since find gives the first place only.
        const auto bottom = at - static_cast<int>(place - stack.begin());
        for (int step = 0; step < std::ssize(stack); ++step) {
            // The remainder of a negative number is negative in C++, so the size is added before
            // the second one: on 50 stops -1 becomes 49.
            if (strip[((bottom + step) % size + size) % size] != stack[step]) return false;
        }
    }
    // Also reached if no symbol of the stack is on the strip; presence has to be checked
    // separately.
    return true;
}

int countOf(const Strip& strip, Symbol symbol) {
    return static_cast<int>(std::ranges::count(strip, symbol));
}

TEST(TieredWheelRules, TheManorsStripsHoldTheirTallSymbolsWholeAndEachKindWhereItMayStand) {
    for (const StripSet* set : {&kDazevazAdivivivStrips, &kDazevazAdivivivFreeSpinStrips}) {
        ASSERT_EQ(set->size(), 5U);
        for (std::size_t reel = 0; reel < set->size(); ++reel) {
            const Strip& strip = (*set)[reel];
            // Told apart by address, as the loop holds pointers to the two tables themselves.
            const bool bonus = set == &kDazevazAdivivivFreeSpinStrips;
            EXPECT_EQ(strip.size(), 50U) << reel;
            EXPECT_TRUE(standsInWholeStacks(strip, {13, 12, 11})) << reel;
            EXPECT_TRUE(standsInWholeStacks(strip, {10, 9, 8})) << reel;
            EXPECT_EQ(countOf(strip, kDazevazAdivivivBonusWild) > 0, bonus) << reel;
            // Even indexes are reels 1, 3 and 5. The free-spin strips must not hold the scatter
            // anywhere.
            EXPECT_EQ(countOf(strip, kDazevazAdivivivScatter) > 0, !bonus && reel % 2 == 0) << reel;
            // Neither tall symbol may be on a strip in either set.
            EXPECT_EQ(countOf(strip, kDazevazAdivivivTallHigh) + countOf(strip, kDazevazAdivivivTallWild), 0) << reel;
        }
    }
}

TEST(TieredWheelRules, TheTemplesStripsAreOfEightyAndItsFreeSpinsHaveNoPearl) {
    for (const StripSet* set : {&kViridiReDazovirStrips, &kViridiReDazovirFreeSpinStrips}) {
        ASSERT_EQ(set->size(), 3U);
        for (const Strip& strip : *set) {
            EXPECT_EQ(strip.size(), 80U);
            EXPECT_EQ(countOf(strip, kViridiReDazovirScatter) > 0, set == &kViridiReDazovirStrips);
            EXPECT_TRUE(std::ranges::all_of(strip, [](Symbol symbol) { return symbol >= 0 && symbol <= 4; }));
        }
    }
}

TEST(TieredWheelRules, TheManorsHighSymbolsAreOneOnALineAndALeadingWildTakesTheFirstOther) {
    // 8, 9 and 10 count as one symbol, and the run is named after the first of them. In {11, 9,
    // 10, 8, 0} the leading wild takes on the 9, which makes a run of four 9s.
    expectRuns(kDazevazAdiviviv, 0,
               {
                   {{11, 11, 11, 11, 11}, 11, 5, 400},
                   {{11, 9, 10, 8, 0}, 9, 4, 50},
                   {{8, 13, 10, 2, 2}, 8, 3, 20},
                   {{11, 12, 5, 5, 5}, 11, 2, 20},  // a second wild of another kind becomes the line's symbol
                   {{15, 11, 11, 11, 11}, kNoSymbol, 0, 0},
                   {{0, 0, 0, 6, 6}, 0, 3, 1},
               });
}

TEST(TieredWheelRules, TheLinesOfTheBonusReelsReachOneRowHigherEachTwenty) {
    ASSERT_EQ(kDazevazAdivivivLines.size(), 100U);
    EXPECT_EQ(kDazevazAdiviviv.lineCount(), 40);
    for (int level = 1; level <= 3; ++level) {
        const MachineRules rules = dazevazAdivivivFreeSpins(level);
        // 60, 80 and 100 lines, so the third level uses up the table of 100.
        EXPECT_EQ(rules.lineCount(), 40 + 20 * level);
        int highest = 0;
        for (const PayLine& line : rules.lines) {
            for (const Cell cell : line)
                highest = std::max(highest, cell.row);
        }
        // Rows count from 0. Equality says two things: no line leaves the window, and the row
        // added at each level is really used.
        EXPECT_EQ(highest, rules.rows - 1) << level;
    }
    // The table keeps a line that is not symmetric, as the machine's own does.
    EXPECT_EQ(kDazevazAdivivivLines[68][4].row, 4);
}

TEST(TieredWheelRules, EachTierOfTheWheelsHasTheCellsItsOddsAreCountedFrom) {
    const auto counts = [](const auto& cells) {
        std::map<int, int> byCode;
        for (const int code : cells)
            ++byCode[code];
        return byCode;
    };
    for (int tier = 0; tier < 3; ++tier) {
        // Not const, because reading with [] adds a missing code with a count of 0.
        auto byCode = counts(kDazevazAdivivivWheel[tier]);
        const int chips = byCode[0] + byCode[1] + byCode[2] + byCode[3] + byCode[4] + byCode[5];
        // The counts of each of the lower three tiers add up to 100 cells, 70 of them chips in the
        // codes 0 to 5.
        EXPECT_EQ(std::tie(chips, byCode[6], byCode[7], byCode[8], byCode[9]), std::tuple(70, 12, 6, 2, 10)) << tier;
    }
    const std::map<int, int> grand = counts(kDazevazAdivivivWheel[3]);
    // Again 100 cells. Comparing whole maps also fails on a code that should not be there.
    EXPECT_EQ(grand, (std::map<int, int>{{0, 50}, {1, 28}, {2, 10}, {6, 10}, {8, 2}}));
    for (const auto& tier : kViridiReDazovirWheel) {
        std::map<int, int> expected{{0, 20}, {10, 3}};
        // Codes 1 to 5 have five cells and 6 to 9 three; with the 20 of code 0 and the 3 of code
        // 10 that makes 60 cells a tier.
        for (int code = 1; code <= 9; ++code)
            expected[code] = code <= 5 ? 5 : 3;
        EXPECT_EQ(counts(tier), expected);
    }
}

TEST(TieredWheelRules, WheelAmountsAndJackpotLabelsAreWorkedOutAsTheMachinesShowThem) {
    EXPECT_EQ(dazevazAdivivivChips(3, 2, 400), 30'000);
    EXPECT_EQ(dazevazAdivivivChips(0, 0, 399), 299);
    EXPECT_EQ(viridiReDazovirChips(4, 9, 260), 20'000);
    EXPECT_EQ(dazevazAdivivivJackpotLabel(1'000'000'000, 400'000), 10'000'000);
    EXPECT_EQ(viridiReDazovirJackpotLabel(1'000'000'000, 400'000), 26'000'000);
    // A grand at the top bet is more than 32 bits hold.
    EXPECT_GT(dazevazAdivivivJackpotLabel(kDazevazAdivivivGrandPool, 400'000 * 40), Chips{1} << 31);
    EXPECT_GT(viridiReDazovirJackpotLabel(kViridiReDazovirGrandPool, 400'000 * 25), Chips{1} << 31);
}

}  // namespace
}  // namespace vorpa::rules
