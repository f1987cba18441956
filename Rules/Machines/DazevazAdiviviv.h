#pragma once

#include <array>

#include "Rules/Chips.h"
#include "Rules/MachineRules.h"

namespace vorpa::rules {

inline constexpr Symbol kDazevazAdivivivHigh1 = 8;   ///< the top of the tall countess, 9 and 10 below it
inline constexpr Symbol kDazevazAdivivivWild1 = 11;  ///< the top of the tall count, 12 and 13 below it
/// It lands under a plain picture on the bonus reels and shows itself when it is bitten.
inline constexpr Symbol kDazevazAdivivivBonusWild = 14;
inline constexpr Symbol kDazevazAdivivivScatter = 15;
/// The tall pictures laid over a whole reel of the high symbols or of the wilds; never on a strip.
inline constexpr Symbol kDazevazAdivivivTallHigh = 16;
inline constexpr Symbol kDazevazAdivivivTallWild = 17;

// clang-format off
/// Fifty a reel. The tall symbols stand only as whole stacks, 13, 12, 11 and 10, 9, 8 upwards; scatters on reels 1, 3
/// and 5, never two in one view.
inline const StripSet kDazevazAdivivivStrips{
    {7, 4, 0, 2, 2, 15, 0, 4, 3, 2, 1, 1, 10, 9, 8, 2, 2, 0, 10, 9, 8, 0, 1, 4, 1, 3, 13, 12, 11, 15, 1, 0, 2, 3, 2, 6, 3, 4, 3, 15, 2, 5, 1, 3, 1, 0, 15, 0, 5, 6},
    {6, 2, 0, 0, 2, 1, 4, 1, 2, 13, 12, 11, 4, 1, 4, 1, 3, 6, 0, 0, 1, 3, 0, 3, 2, 2, 0, 10, 9, 8, 0, 1, 0, 7, 2, 1, 1, 5, 3, 13, 12, 11, 2, 4, 5, 2, 3, 0, 3, 1},
    {1, 2, 0, 0, 0, 10, 9, 8, 1, 2, 0, 2, 3, 0, 0, 3, 15, 5, 3, 2, 1, 3, 1, 4, 6, 15, 2, 6, 15, 1, 1, 4, 4, 1, 3, 4, 13, 12, 11, 2, 1, 13, 12, 11, 7, 2, 3, 0, 2, 5},
    {3, 1, 1, 2, 1, 7, 1, 0, 3, 5, 3, 5, 10, 9, 8, 1, 1, 0, 2, 1, 0, 13, 12, 11, 2, 0, 2, 2, 2, 0, 13, 12, 11, 4, 1, 3, 0, 4, 0, 0, 0, 6, 1, 4, 3, 6, 2, 4, 2, 3},
    {3, 0, 2, 13, 12, 11, 10, 9, 8, 2, 0, 6, 0, 15, 1, 1, 13, 12, 11, 15, 3, 4, 2, 6, 7, 4, 15, 4, 2, 1, 1, 0, 1, 0, 0, 5, 3, 2, 15, 3, 2, 5, 4, 3, 2, 1, 3, 2, 0, 1},
};

/// The bonus reels: no scatter, and the bonus wild among the plain symbols.
inline const StripSet kDazevazAdivivivFreeSpinStrips{
    {7, 4, 0, 2, 2, 3, 0, 4, 14, 2, 1, 1, 10, 9, 8, 2, 2, 14, 10, 9, 8, 14, 1, 4, 1, 3, 13, 12, 11, 3, 1, 0, 2, 3, 2, 6, 3, 4, 3, 1, 2, 5, 1, 3, 1, 0, 1, 0, 5, 6},
    {6, 2, 0, 0, 2, 14, 4, 1, 2, 13, 12, 11, 4, 1, 4, 1, 3, 6, 0, 14, 1, 3, 0, 3, 2, 2, 0, 10, 9, 8, 14, 1, 0, 7, 2, 1, 1, 5, 3, 13, 12, 11, 2, 4, 5, 2, 3, 0, 3, 1},
    {1, 2, 0, 0, 0, 10, 9, 8, 1, 2, 0, 2, 3, 0, 0, 3, 0, 5, 3, 2, 1, 3, 1, 4, 6, 3, 2, 6, 1, 14, 1, 4, 4, 1, 3, 4, 13, 12, 11, 2, 1, 13, 12, 11, 7, 2, 14, 0, 14, 5},
    {3, 1, 1, 2, 1, 7, 1, 0, 3, 5, 3, 5, 10, 9, 8, 1, 14, 0, 2, 1, 0, 13, 12, 11, 2, 0, 2, 2, 2, 14, 13, 12, 11, 14, 1, 3, 0, 4, 0, 0, 0, 6, 1, 4, 3, 6, 2, 4, 2, 3},
    {3, 0, 2, 13, 12, 11, 10, 9, 8, 2, 0, 14, 0, 1, 1, 1, 13, 12, 11, 1, 3, 4, 2, 6, 7, 4, 3, 4, 2, 1, 14, 0, 1, 0, 0, 5, 3, 2, 1, 3, 2, 5, 4, 3, 2, 14, 3, 2, 0, 1},
};

/// The hundred lines of the bonus reels, of which the normal reels read the first forty: each twenty after those
/// reach one row higher.
inline const PayLines kDazevazAdivivivLines = [] {
    PayLines lines = fiveReelLines(40);
    const PayLines higher = linesThroughRows({
        {3, 3, 3, 3, 3}, {3, 3, 2, 3, 3}, {2, 2, 3, 2, 2}, {3, 2, 3, 2, 3}, {2, 3, 2, 3, 2}, {3, 2, 2, 2, 3}, {2, 3, 3, 3, 2},
        {3, 2, 1, 2, 3}, {1, 2, 3, 2, 1}, {3, 3, 2, 1, 1}, {1, 1, 2, 3, 3}, {3, 1, 3, 1, 3}, {1, 3, 1, 3, 1}, {3, 0, 3, 0, 3},
        {3, 3, 3, 2, 1}, {1, 1, 1, 2, 3}, {3, 3, 3, 2, 2}, {2, 2, 2, 3, 3}, {3, 3, 1, 3, 3}, {1, 1, 3, 1, 1},
        {4, 4, 4, 4, 4}, {4, 4, 3, 4, 4}, {3, 3, 4, 3, 3}, {4, 3, 4, 3, 4}, {3, 4, 3, 4, 3}, {4, 3, 3, 3, 4}, {3, 4, 4, 4, 3},
        {4, 3, 2, 3, 4}, {2, 3, 4, 3, 4}, {4, 4, 3, 2, 2}, {2, 2, 3, 4, 4}, {4, 2, 4, 2, 4}, {2, 4, 2, 4, 2}, {4, 1, 4, 1, 4},
        {4, 4, 4, 3, 2}, {2, 2, 2, 3, 4}, {4, 4, 4, 3, 3}, {3, 3, 3, 4, 4}, {4, 4, 2, 4, 4}, {2, 2, 4, 2, 2},
        {5, 5, 5, 5, 5}, {5, 5, 4, 5, 5}, {4, 4, 5, 4, 4}, {5, 4, 5, 4, 5}, {4, 5, 4, 5, 4}, {5, 4, 4, 4, 5}, {4, 5, 5, 5, 4},
        {5, 4, 3, 4, 5}, {3, 4, 5, 4, 3}, {5, 5, 4, 3, 3}, {3, 3, 4, 5, 5}, {5, 3, 5, 3, 5}, {3, 5, 3, 5, 3}, {5, 2, 5, 2, 5},
        {5, 5, 5, 4, 3}, {3, 3, 3, 4, 5}, {5, 5, 5, 4, 4}, {4, 4, 4, 5, 5}, {5, 5, 3, 5, 5}, {3, 3, 5, 3, 3},
    });
    lines.insert(lines.end(), higher.begin(), higher.end());
    return lines;
}();
// clang-format on

/// The manor: forty lines paid in line bets, the three high symbols one symbol on a line, four wilds.
inline const MachineRules kDazevazAdiviviv{
    .strips = {kDazevazAdivivivStrips, kDazevazAdivivivFreeSpinStrips},
    .lines = PayLines(kDazevazAdivivivLines.begin(), kDazevazAdivivivLines.begin() + 40),
    .pays =
        {
            {0, 0, 0, 1, 3, 10},       // cobweb
            {0, 0, 0, 1, 4, 15},       // candle
            {0, 0, 0, 2, 5, 20},       // key
            {0, 0, 0, 3, 10, 30},      // headstone
            {0, 0, 0, 5, 10, 40},      // goblet
            {0, 0, 1, 5, 15, 70},      // skull
            {0, 0, 3, 10, 20, 100},    // crystal ball
            {0, 0, 6, 15, 25, 120},    // bat
            {0, 0, 10, 20, 50, 150},   // the countess, top
            {0, 0, 10, 20, 50, 150},   // the countess, middle
            {0, 0, 10, 20, 50, 150},   // the countess, bottom
            {0, 0, 20, 30, 100, 400},  // the count, top
            {0, 0, 20, 30, 100, 400},  // the count, middle
            {0, 0, 20, 30, 100, 400},  // the count, bottom
            {0, 0, 20, 30, 100, 400},  // bonus wild
            {},                        // scatter
        },
    .wilds = {11, 12, 13, kDazevazAdivivivBonusWild},
    .scatters = {kDazevazAdivivivScatter},
    .scatterRule = {.reels = 0b10101},
    .isSame =
        [](Symbol one, Symbol other) {
            const auto high = [](Symbol symbol) { return symbol >= 8 && symbol <= 10; };
            return one == other || (high(one) && high(other));
        },
};

/// The bonus reels at a free-spin level of 1 to 3: 4, 5 or 6 rows and 60, 80 or 100 lines, each paying its share of
/// the total bet.
inline MachineRules dazevazAdivivivFreeSpins(int level) {
    MachineRules rules = kDazevazAdiviviv;
    rules.rows = 3 + level;
    rules.strips = {kDazevazAdivivivFreeSpinStrips};
    rules.lines = PayLines(kDazevazAdivivivLines.begin(), kDazevazAdivivivLines.begin() + 40 + 20 * level);
    return rules;
}

inline const MachineRules kDazevazAdivivivTopFreeSpins = dazevazAdivivivFreeSpins(3);

/// The wheel: four tiers (mini, minor, major, grand) of a hundred cells. Codes 0 to 5 pay chips, 6 and 7 the smaller
/// and the larger number of free spins, 8 the tier's jackpot, 9 the step to the next tier.
inline constexpr int kDazevazAdivivivWheelTiers = 4;
inline constexpr int kDazevazAdivivivWheelCells = 100;
inline constexpr int kDazevazAdivivivSmallSpinsCode = 6;
inline constexpr int kDazevazAdivivivLargeSpinsCode = 7;
inline constexpr int kDazevazAdivivivJackpotCode = 8;
inline constexpr int kDazevazAdivivivStepCode = 9;

/// What codes 0 to 5 pay, in fortieths of the total bet; the grand tier has only 0 to 2.
inline constexpr std::array<std::array<int, 6>, 4> kDazevazAdivivivChipMultiples{{
    {30, 50, 100, 150, 200, 250},
    {100, 150, 200, 250, 300, 350},
    {150, 200, 250, 300, 350, 400},
    {500, 1000, 3000, 0, 0, 0},
}};

/// The free spins of codes 6 and 7 by tier; the grand tier has code 6 alone.
inline constexpr std::array<std::array<int, 2>, 4> kDazevazAdivivivWheelSpins{{{5, 10}, {10, 15}, {15, 20}, {30, 0}}};

/// The jackpots of the tiers below grand, in line bets; grand pays what its label shows.
inline constexpr std::array<int, 3> kDazevazAdivivivJackpotLineBets{1000, 2500, 6000};
/// The pool from which the grand jackpot's label is worked out.
inline constexpr Chips kDazevazAdivivivGrandPool = 20'000'000'000;

// clang-format off
/// The cells of each tier, by position; the middle panel shows the drawn one.
inline constexpr std::array<std::array<int, kDazevazAdivivivWheelCells>, kDazevazAdivivivWheelTiers> kDazevazAdivivivWheel{{
    {1, 0, 4, 3, 1, 8, 0, 9, 7, 3, 1, 7, 0, 2, 2, 3, 0, 5, 5, 1, 9, 2, 2, 7, 9, 6, 3, 0, 1, 0, 0, 6, 9, 8, 2, 9, 1, 4, 6, 4, 4, 0, 0, 0, 0, 2, 1, 6, 2, 0, 6, 3, 4, 2, 6, 2, 6, 3, 1, 3, 0, 0, 6, 9, 0, 7, 0, 2, 1, 0, 5, 9, 6, 0, 2, 3, 6, 5, 7, 6, 0, 5, 1, 9, 1, 9, 3, 7, 6, 1, 1, 1, 0, 2, 1, 9, 1, 3, 4, 4},
    {1, 0, 1, 1, 3, 4, 0, 9, 5, 9, 0, 1, 2, 6, 3, 7, 2, 0, 1, 1, 2, 6, 0, 0, 0, 6, 9, 5, 2, 1, 9, 6, 9, 0, 2, 2, 6, 4, 3, 0, 3, 1, 5, 2, 0, 6, 2, 2, 5, 0, 1, 0, 6, 0, 6, 4, 9, 6, 0, 3, 0, 2, 9, 1, 3, 9, 6, 0, 7, 9, 3, 1, 4, 0, 0, 8, 4, 1, 7, 1, 1, 7, 8, 3, 7, 2, 6, 1, 4, 2, 9, 1, 7, 6, 0, 3, 5, 0, 4, 3},
    {6, 2, 4, 4, 0, 9, 7, 3, 9, 3, 1, 6, 1, 2, 9, 3, 2, 6, 0, 4, 2, 0, 7, 1, 1, 9, 4, 6, 0, 8, 1, 0, 0, 0, 0, 5, 0, 7, 2, 0, 5, 1, 7, 1, 6, 0, 9, 2, 0, 6, 7, 9, 3, 2, 1, 6, 1, 1, 2, 0, 0, 1, 9, 0, 2, 1, 4, 2, 3, 3, 0, 1, 6, 3, 6, 0, 7, 2, 1, 9, 3, 0, 1, 8, 4, 0, 6, 3, 4, 5, 1, 5, 5, 9, 6, 0, 6, 9, 3, 2},
    {0, 0, 0, 1, 1, 0, 0, 2, 0, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0, 2, 1, 2, 1, 1, 6, 0, 0, 0, 1, 6, 8, 1, 1, 6, 0, 0, 1, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 1, 2, 0, 6, 2, 1, 2, 0, 0, 0, 0, 1, 0, 0, 6, 1, 1, 1, 6, 0, 1, 0, 0, 6, 1, 0, 0, 0, 0, 0, 8, 1, 0, 0, 0, 1, 1, 6, 1, 0, 1, 0, 1, 1, 1, 2, 0},
}};
// clang-format on

/// What a chip cell pays at a total bet.
constexpr Chips dazevazAdivivivChips(int tier, int code, Chips totalBet) {
    return totalBet * kDazevazAdivivivChipMultiples.at(tier).at(code) / 40;
}

/// What the label of the grand jackpot shows for a pool at a total bet, worked out in single precision as the
/// machine shows it: half the pool in proportion to a total bet of sixteen million, then four fifths of that.
inline Chips dazevazAdivivivJackpotLabel(Chips pool, Chips totalBet) {
    const float rate = static_cast<float>(totalBet) / 16'000'000.0F;
    const auto shown = static_cast<Chips>(static_cast<float>(pool) * 0.5F * rate);
    return static_cast<Chips>(static_cast<float>(shown) * 0.8F);
}

}  // namespace vorpa::rules
