/*
 * Checks the themed machines at three levels. lineReturn works out the exact average pay of a line
 * from the strips, which catches a change in either the strips or the pays; expectRuns compares
 * single lines with results worked out by hand, mostly where two readings compete or a wild
 * multiplies; and the remaining tests build windows and run the machines' own features on them,
 * such as turning cells wild. Features that change a window do so in place, so those tests keep a
 * copy or build a fresh window when they need the earlier state.
 */
#include <map>

#include "Rules/LineEvaluation.h"
#include "Rules/Machines/Classic.h"
#include "Rules/Machines/DazariZuru.h"
#include "Rules/Machines/DazevazAdiviviv.h"
#include "Rules/Machines/DovedUrudOdoda.h"
#include "Rules/Machines/DuveroveruzOrera.h"
#include "Rules/Machines/Ridide.h"
#include "Rules/Machines/VeridaDerOdaver.h"
#include "Rules/Machines/ViridiReDazovir.h"
#include "Rules/Machines/VodudeReriduro.h"
#include "Rules/Machines/VorpaHitStars.h"
#include "Rules/Machines/Vuviroraduz.h"
#include "Rules/Machines/ZezadivEze.h"
#include "Tests/Rules/Runs.h"

namespace vorpa::rules {
namespace {

/// What one line returns of its bet, over every stop of every reel alike.
double lineReturn(const MachineRules& rules, int set, int drawnMultiplier) {
    const StripSet& strips = rules.strips[set];
    // Equal symbols on a reel are counted together, so the sum below visits each different line
    // once rather than every combination of stops. With 10 symbols on each of five reels of 50
    // stops that is 100,000 lines instead of 312,500,000.
    std::vector<std::map<Symbol, int>> counts(strips.size());
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        for (const Symbol symbol : strips[reel]) {
            ++counts[reel][symbol];
        }
    }
    // One buffer for the whole recursion: each depth writes only its own reel, so the choices made
    // for the reels before it still stand when the line is complete.
    std::vector<Symbol> line(strips.size());
    // The lambda is handed itself as an argument because a variable declared auto can't be named
    // in its own initialiser.
    const auto sum = [&](const auto& self, std::size_t reel) -> double {
        // All reels are chosen, so the line is paid; the weights are applied on the way back up.
        if (reel == strips.size()) return static_cast<double>(bestRun(rules, line, drawnMultiplier).pay);
        double total = 0;
        for (const auto& [symbol, count] : counts[reel]) {
            line[reel] = symbol;
            // A symbol on 3 of 50 stops weighs 3 / 50. The product comes first because it is a
            // double; dividing the count by the size first would be an integer division and give
            // 0.
            total += count * self(self, reel + 1) / strips[reel].size();
        }
        return total;
    };
    // The result is per unit of line bet: 0.78 means that 78 of 100 chips come back on average,
    // and a figure above 1 that the line returns more than it costs.
    return sum(sum, 0);
}

TEST(ThemedLines, TheStripsReturnWhatTheyAreKnownToWithoutFeatures) {
    struct Case {
        const char* machine;
        const MachineRules& rules;
        int set;
        int drawnMultiplier;
        // The line pays alone. What scatters, respins or jackpots add is not in it, since
        // lineReturn asks only bestRun.
        double known;
    };
    const Case cases[]{
        {"classic", kClassic, kNormalStrips, 0, 0.78},
        {"VeridaDerOdaver", kVeridaDerOdaver, kNormalStrips, 0, 0.17},
        {"Ridide", kRidide, kNormalStrips, 0, 0.60},
        {"Ridide's free spins", kRidide, kFreeSpinStrips, 1, 3.21},
        {"ZezadivEze", kZezadivEze, kNormalStrips, 0, 0.52},
        {"Vuviroraduz", kVuviroraduz, kNormalStrips, 0, 0.81},
        {"Vuviroraduz's free spins", kVuviroraduz, kFreeSpinStrips, 0, 3.05},
        {"DazariZuru", kDazariZuru, kNormalStrips, 0, 0.40},
        {"DazevazAdiviviv", kDazevazAdiviviv, kNormalStrips, 0, 0.81},
        {"ViridiReDazovir", kViridiReDazovir, kNormalStrips, 0, 0.80},
        {"DovedUrudOdoda", kDovedUrudOdoda, kNormalStrips, 0, 0.39},
        {"DovedUrudOdoda's free spins at x2", kDovedUrudOdoda, kFreeSpinStrips, 2, 1.05},
        {"VodudeReriduro", kVodudeReriduro, kNormalStrips, 0, 0.18},
        {"VodudeReriduro's free spins", kVodudeReriduro, kFreeSpinStrips, 0, 0.77},
    };
    // The names are bound by position, so they have to follow the order of the members of Case.
    for (const auto& [machine, rules, set, drawnMultiplier, known] : cases) {
        // The known figures have two decimals, hence the margin of 0.01.
        EXPECT_NEAR(lineReturn(rules, set, drawnMultiplier), known, 0.01) << machine;
    }
}

TEST(ThemedLines, TheMultiplyingWildMultipliesOnlyTheRunItIsIn) {
    // The factors of several multiplying wilds are added, not multiplied: five of them at 2 make
    // 10, so 3000 becomes 30,000. A wild behind the end of the run adds nothing, which is why the
    // three 7s stay at 4.
    expectRuns(kRidide, 2,
               {
                   {{0, 1, 5, 5, 7}, 0, 2, 20 * 2},  // a tie of the two readings goes to the plain one
                   {{1, 1, 1, 1, 1}, 1, 5, 3000 * 10},
                   {{6, 6, 7, 1, 7}, kNoSymbol, 0, 0},
                   {{7, 7, 7, 9, 1}, 7, 3, 4},
                   {{1, 0, 4, 1, 9}, 1, 2, 20 * 2},  // a plain wild ends the lead of a multiplying one
               });
    expectRuns(kRidide, 3, {{{9, 1, 9, 10, 10}, 9, 3, 2 * 3}});
    // With 0 drawn the multiplying wild is an ordinary one: it still joins the run, and the pay
    // stays whole.
    expectRuns(kRidide, 0, {{{0, 1, 5, 5, 7}, 0, 2, 20}, {{2, 1, 2, 2, 0}, 2, 5, 400}});
}

TEST(ThemedLines, TheStarLinesShareTheirMixMarksBetweenBothReadings) {
    // The wild is 7. It fits into a run of one symbol as well as into a mix, so {6, 7, 6, 6, 7} is
    // five 6s and {1, 3, 7, 2, 0} is four mixed bars, ended by the blank.
    expectRuns(kVorpaHitStars, 1,
               {
                   {{7, 7, 7, 1, 1}, 7, 3, 40},                         // the wilds' own run beats the bars'
                   {{1, 3, 7, 2, 0}, kVorpaHitStarsMixedBars, 4, 4},    // any bars mix
                   {{7, 7, 4, 5, 0}, kVorpaHitStarsMixedSevens, 4, 8},  // the mark of the sevens spoils the wilds
                   {{0, 7, 7, 7, 7}, kNoSymbol, 0, 0},                  // a blank leads nothing
                   {{6, 7, 6, 6, 7}, 6, 5, 150},
                   {{9, 9, 9, 8, 7}, kNoSymbol, 0, 0},  // stars and scatters pay no line
                   {{7, 0, 4, 4, 4}, kNoSymbol, 0, 0},
               });
    // The draw of 10 does not reach the run of four, although a wild stands in it: its pay of 16
    // is no multiple of 10.
    expectRuns(kVorpaHitStars, 10, {{{4, 4, 7, 4, 7}, 4, 5, 500}, {{4, 4, 7, 4, 0}, 4, 4, 16}});
}

TEST(ThemedLines, TheTopHatCannotFinishAMixNorGoOnAfterOne) {
    constexpr Symbol bars = kDuveroveruzOreraMixedBars;
    constexpr Symbol sevens = kDuveroveruzOreraMixedSevens;
    // The hat, 7, may fill in for one symbol, so {3, 7, 3} pays as three 3s, but {1, 7, 2} pays
    // nothing where {1, 2, 3} pays 2. Two leading hats pay 40 of their own, which gives way to the
    // 100 of three 6s; three hats pay nothing.
    expectRuns(kDuveroveruzOrera, 1,
               {
                   {{7, 7, 0}, 7, 2, 40},
                   {{7, 7, 6}, 6, 3, 100},  // three triple sevens through the wilds
                   {{7, 7, 1}, 7, 2, 40},   // the wilds' own pay beats the bars'
                   {{7, 7, 7}, kNoSymbol, 0, 0},
                   {{1, 2, 3}, bars, 3, 2},
                   {{4, 5, 6}, sevens, 3, 3},
                   {{1, 2, 1}, bars, 3, 2},
                   {{1, 2, 7}, kNoSymbol, 0, 0},
                   {{1, 7, 2}, kNoSymbol, 0, 0},
                   {{4, 7, 5}, kNoSymbol, 0, 0},
                   {{3, 7, 3}, 3, 3, 10},
                   {{7, 3, 7}, 3, 3, 10},
                   {{7, 1, 2}, kNoSymbol, 0, 0},
                   {{0, 7, 7}, kNoSymbol, 0, 0},
                   {{8, 8, 8}, kNoSymbol, 0, 0},
               });
}

TEST(ThemedLines, ACandyWildMakesAWildRunPayAsThePot) {
    constexpr Symbol candy = hansel::kCandyWild;
    // One candy wild changes what a run of wilds is worth: five plain ones pay 500, but with a
    // candy one among them they pay 100 as the pot. When the run has an ordinary symbol, both
    // kinds just stand for it, as in the four 5s.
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
    // 1 is Hansel and 2 is Gretel. Cells are {row, column} with row 0 at the bottom, while
    // fromRows takes the top row first, so in the second case Hansel is {0, 2} and the Gretel
    // above him {1, 2}. Only direct neighbours turn, and without one Hansel stays as he is. In the
    // fifth case he is off the middle reel and turns nothing. The vectors are compared in order:
    // the Gretels come first, Hansel last.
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
    // With 3 the two 9s of this window turn along with the centre; with 7 the centre turns alone.
    // The centre is in the list whatever symbol it shows, here a 3.
    EXPECT_EQ(hansel::candyWildsOf(window, 3), (std::vector<Cell>{hansel::kCentre, {1, 0}, {0, 4}}));
    EXPECT_EQ(hansel::candyWildsOf(window, 7), std::vector<Cell>{hansel::kCentre});

    Window turned = window;
    for (const Cell cell : hansel::candyWildsOf(window, 3)) {
        // The turned cells carry the 3 on top of kCandyWild. countedInFreeSpins has to bring them
        // back to the one candy wild, 12, before the lines are evaluated.
        turned[cell] = hansel::kCandyWild + 3;
    }
    const Window counted = hansel::countedInFreeSpins(turned);
    EXPECT_EQ(counted, Window::fromRows({{5, 3, 7, 4, 5}, {12, 4, 12, 5, 8}, {3, 5, 4, 3, 12}}));
    std::map<int, Pay> pays;
    for (const LineResult& win : evaluate(kVeridaDerOdaver, counted).wins) {
        pays[win.line] = win.run.pay;
    }
    EXPECT_EQ(pays, (std::map<int, Pay>{{1, 12}, {5, 12}, {10, 15}, {11, 10}, {14, 3}, {20, 3}, {23, 3}}));
    // The second and the fourth reel show no wild, so three candy wilds are not enough.
    EXPECT_FALSE(hansel::isWildEverywhere(kVeridaDerOdaver, counted));
}

TEST(ThemedLines, WildsOnEveryReelWithACandyOneAmongThemAreCelebrated) {
    // The wilds may stand in any row as long as each reel has one: here the top row on reels 1 and
    // 4 and the middle row on the others. The next two windows each lack one condition, the candy
    // wild in the first and a wild on the fourth reel in the second.
    const Window both = Window::fromRows({{0, 9, 9, 0, 9}, {9, 0, 12, 9, 12}, {9, 9, 9, 9, 9}});
    EXPECT_TRUE(hansel::isWildEverywhere(kVeridaDerOdaver, both));
    const Window plainOnly = Window::fromRows({{0, 9, 9, 0, 9}, {9, 0, 0, 9, 0}, {9, 9, 9, 9, 9}});
    EXPECT_FALSE(hansel::isWildEverywhere(kVeridaDerOdaver, plainOnly));
    const Window gap = Window::fromRows({{0, 9, 9, 9, 9}, {9, 0, 12, 9, 12}, {9, 9, 9, 9, 9}});
    EXPECT_FALSE(hansel::isWildEverywhere(kVeridaDerOdaver, gap));
}

TEST(ThemedLines, ZezadivEzePaysItsLinesAsWorkedOutByHand) {
    // A run starts on the first reel and a wild joins what came before it: in {4, 4, 0, 3, 3} the
    // 0 makes three 4s for 16 and does nothing for the 3s.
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

TEST(ThemedLines, APatternTurnsItsThreeCellsWildAndOnlyTwentyExist) {
    Window window(kZezadivEzeFreeSpinStrips, {0, 0, 0, 0, 0}, 3);
    const Window before = window;
    applyWildPattern(window, 17);
    for (const Cell cell : {Cell{0, 0}, Cell{0, 2}, Cell{2, 3}}) {
        EXPECT_EQ(window[cell], 0);
    }
    // Exactly three wilds in the window means that the pattern turned no cell besides the ones
    // above.
    EXPECT_EQ(window.count({0}), 3);
    // Patterns run from 0 to 19, so -1 and 20 are the nearest numbers outside. Such a number has
    // to leave the window alone.
    for (const int number : {-1, 20, 1'000'000}) {
        Window unchanged = before;
        applyWildPattern(unchanged, number);
        EXPECT_EQ(unchanged, before) << number;
    }
}

TEST(ThemedLines, FreeSpinsNeedEveryReelFullOfItsOwnLetter) {
    const Window spelled(kZezadivEzeStrips, kZezadivEzeTriggerStops, 3);
    for (int column = 0; column < 5; ++column) {
        EXPECT_TRUE(isFullOfItsLetter(spelled, column));
    }
    const Window shifted(kZezadivEzeStrips, {16, 15, 18, 4, 9}, 3);
    EXPECT_FALSE(isFullOfItsLetter(shifted, 0));
    // Three equal symbols are not enough, since each reel has a letter of its own.
    EXPECT_FALSE(isFullOfItsLetter(Window::fromRows({{7}, {7}, {7}}), 0)) << "another reel's letter";
}

TEST(ThemedLines, VuviroraduzAddsTheFactorsOfItsWildsInARun) {
    // The factor belongs to the symbol here, not to a draw: 12, 13 and 14 give 2, 4 and 8. They
    // are added, so a 12 and a 13 in one run make 6, and 75 becomes 450.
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

TEST(ThemedLines, DazariZuruMultipliesByTheServersFactorAndItsSuperwildIsWild) {
    // Only the 1 brings in the factor of 3. Three plain wilds pay 75, and 225 when one of the
    // three is a 1.
    expectRuns(kDazariZuru, 3,
               {
                   {{0, 5, 1, 5, 5}, 5, 5, 150 * 3},
                   {{0, 0, 1, 5, 5}, 0, 3, 75 * 3},  // a tie between the two readings
                   {{0, 0, 0, 7, 8}, 0, 3, 75},
                   {{11, 11, 11, 0, 0}, kNoSymbol, 0, 0},
                   {{2, 2, 12, 2, 6}, 2, 4, 80},
               });
    expectRuns(kDazariZuru, 0, {{{0, 5, 1, 5, 5}, 5, 5, 150}});

    Window crowns(kDazariZuruStrips, {0, 0, 4, 0, 0}, 3);
    // The order matters: the respin is asked for before the superwild is applied, because
    // afterwards the same window no longer wins one. The last window is a single stop away on the
    // middle reel and wins nothing.
    EXPECT_TRUE(winsSuperwildRespin(crowns));
    applySuperwild(crowns);
    EXPECT_EQ(crowns.count({kSuperwild}), 3);
    EXPECT_FALSE(winsSuperwildRespin(crowns));
    EXPECT_FALSE(winsSuperwildRespin(Window(kDazariZuruStrips, {0, 0, 3, 0, 0}, 3)));
}

TEST(ThemedLines, DovedUrudOdodaMixesOnlyRunsLedByTheirSymbolsAndItsWildsCarryThePicksFactor) {
    // 3 and 4 mix with each other, and so do 5 and 6, but not across the pairs: {3, 5, 3, 3, 3}
    // ends after one symbol. A wild inside a mix is allowed as long as it does not lead.
    expectRuns(kDovedUrudOdoda, 0,
               {
                   {{7, 7, 3, 3, 1}, 3, 4, 30},  // the wilds' reading beats the wilds alone
                   {{3, 7, 4, 3, 4}, kDovedUrudOdodaMixedMiddle, 5, 40},
                   {{5, 6, 5, 2, 2}, kDovedUrudOdodaMixedHigh, 3, 10},
                   {{4, 4, 4, 3, 0}, kDovedUrudOdodaMixedMiddle, 4, 20},
                   {{3, 5, 3, 3, 3}, kNoSymbol, 0, 0},
                   {{7, 3, 4, 4, 4}, kNoSymbol, 0, 0},  // a run led by wilds does not mix
                   {{7, 7, 7, 7, 7}, 7, 5, 500},
                   {{7, 9, 9, 9, 2}, kNoSymbol, 0, 0},
               });
    // Each wild in the run adds the factor once: two wilds at 3 multiply by 6, five by 15. The
    // last line has no wild and keeps its plain 4.
    expectRuns(kDovedUrudOdoda, 3,
               {
                   {{7, 3, 3, 0, 0}, 3, 3, 6 * 3},
                   {{7, 7, 3, 3, 3}, 3, 5, 60 * 6},
                   {{7, 7, 7, 7, 7}, 7, 5, 500 * 15},
                   {{3, 3, 4, 0, 0}, kDovedUrudOdodaMixedMiddle, 3, 4},
               });
}

TEST(ThemedLines, VodudeReriduroPaysItsPumpkinsFromTheLeftAndNeitherBombsNorGhosts) {
    expectRuns(kVodudeReriduro, 0,
               {
                   {{7, 7, 1, 2, 3}, 7, 2, 5},
                   {{0, 0, 2, 2, 2}, kNoSymbol, 0, 0},  // the low pumpkins pay from three
                   {{8, 8, 8, 8, 8}, 8, 5, 150},
                   {{9, 9, 9, 9, 9}, kNoSymbol, 0, 0},
                   {{10, 10, 10, 1, 1}, kNoSymbol, 0, 0},
                   {{3, 3, 3, 3, 7}, 3, 4, 15},
               });
}

TEST(ThemedLines, ABombTurnsItselfAndItsCrossIntoItsTargetButSparesTheGhosts) {
    struct Case {
        Window window;
        int target;
        Window turned;
    };
    const Case cases[]{
        // On the middle reel: above, below and beside it; the ghost beside it stays.
        {Window::fromRows({{1, 2, 0, 3, 1}, {2, 10, 9, 0, 2}, {3, 1, 2, 1, 0}}), 6,
         Window::fromRows({{1, 2, 6, 3, 1}, {2, 10, 6, 6, 2}, {3, 1, 6, 1, 0}})},
        // On the outer reels only the inner neighbour; a bomb in the top row has nothing above it in the window.
        {Window::fromRows({{9, 2, 0, 3, 1}, {2, 1, 1, 0, 2}, {3, 1, 2, 1, 9}}), 4,
         Window::fromRows({{4, 4, 0, 3, 1}, {4, 1, 1, 0, 4}, {3, 1, 2, 4, 4}})},
        // Bombs on the other reels do nothing, nor does a target that is no symbol.
        {Window::fromRows({{1, 9, 0, 9, 1}, {2, 1, 1, 0, 2}, {3, 1, 2, 1, 0}}), 5,
         Window::fromRows({{1, 9, 0, 9, 1}, {2, 1, 1, 0, 2}, {3, 1, 2, 1, 0}})},
        {Window::fromRows({{1, 2, 0, 3, 1}, {2, 10, 9, 0, 2}, {3, 1, 2, 1, 0}}), 11,
         Window::fromRows({{1, 2, 0, 3, 1}, {2, 10, 9, 0, 2}, {3, 1, 2, 1, 0}})},
    };
    // Taken by value, since applyPumpkinBombs changes the window and the table is const.
    for (Case each : cases) {
        applyPumpkinBombs(each.window, each.target);
        EXPECT_EQ(each.window, each.turned) << each.target;
    }
    // The cells are not cut off at the bottom, so row -1 is listed, but a column left of the first
    // reel is not.
    EXPECT_EQ(blastOf({0, 0}), (std::vector<Cell>{{-1, 0}, {0, 1}, {1, 0}})) << "the row below the window turns too";
    EXPECT_FALSE(isBombTarget(-1));
    EXPECT_TRUE(isBombTarget(0)) << "an answer without a target reads 0, the lowest pumpkin";
}

}  // namespace
}  // namespace vorpa::rules
