#pragma once

#include <array>

#include "Rules/CountJackpots.h"
#include "Rules/MachineRules.h"

namespace vorpa::rules {

// clang-format off
/// Reels 2 to 4 end on three jackpot symbols, so a stop there fills the reel with them.
inline const StripSet kDovedUrudOdodaStrips{
    {0, 2, 1, 8, 3, 0, 4, 1, 2, 1, 1, 0, 8, 5, 2, 3, 0, 1, 4, 2, 7, 6, 8, 0, 2},
    {1, 7, 0, 3, 0, 4, 0, 6, 2, 1, 2, 1, 5, 1, 2, 0, 3, 0, 4, 2, 1, 0, 9, 9, 9},
    {8, 1, 2, 0, 4, 0, 1, 6, 1, 0, 1, 7, 2, 0, 2, 3, 0, 4, 1, 2, 0, 8, 9, 9, 9},
    {0, 2, 0, 1, 0, 7, 0, 2, 0, 1, 6, 2, 1, 0, 1, 3, 4, 3, 4, 5, 2, 1, 9, 9, 9},
    {2, 0, 3, 0, 8, 0, 4, 1, 2, 1, 5, 0, 2, 1, 2, 8, 0, 1, 4, 0, 6, 7, 1, 3, 8},
};

/// No scatter.
inline const StripSet kDovedUrudOdodaFreeSpinStrips{
    {6, 7, 0, 1, 0, 4, 0, 2, 5, 0, 1, 6, 3, 2, 1, 3, 2, 0, 2, 1, 5, 1, 0, 2, 4},
    {3, 2, 4, 0, 5, 1, 7, 1, 0, 2, 1, 2, 1, 2, 3, 2, 0, 4, 0, 6, 0, 1, 9, 9, 9},
    {0, 7, 2, 3, 1, 0, 1, 6, 1, 2, 1, 2, 0, 2, 4, 0, 3, 2, 4, 5, 1, 0, 9, 9, 9},
    {0, 1, 2, 6, 1, 0, 1, 2, 1, 0, 3, 1, 2, 0, 2, 3, 2, 4, 5, 4, 0, 7, 9, 9, 9},
    {7, 5, 0, 1, 0, 2, 1, 4, 0, 1, 6, 2, 0, 2, 4, 2, 3, 1, 2, 1, 5, 0, 6, 3, 0},
};
// clang-format on

inline constexpr Symbol kDovedUrudOdodaWild = 7;
inline constexpr Symbol kDovedUrudOdodaScatter = 8;
/// Counted for the jackpots; it pays nothing on a line.
inline constexpr Symbol kDovedUrudOdodaJackpot = 9;
/// The rows of the pay table that mixed runs pay by: the two middle symbols 3 and 4 together, and 5 with the high 6.
inline constexpr Symbol kDovedUrudOdodaMixedMiddle = 10;
inline constexpr Symbol kDovedUrudOdodaMixedHigh = 11;

/// The factors that the card pick can give the wilds of the free spins, from the lowest.
inline constexpr std::array<int, 4> kDovedUrudOdodaFactors{2, 3, 4, 6};

/// By the number of jackpot symbols that a spin shows: total bets and shares of the shared pool.
inline const CountJackpots kDovedUrudOdodaJackpots{{
    {3, 1, 0.0028},
    {4, 2, 0.0042},
    {5, 4, 0.007},
    {6, 10, 0.021},
    {7, 20, 0.035},
    {8, 50, 0.14},
    {9, 300, 0.49},
}};

/// From this many jackpot symbols on, a jackpot of a paid spin has a popup of its own.
inline constexpr int kDovedUrudOdodaCelebratedJackpot = 7;

/// The two middle symbols 3 and 4 pay together, and so do 5 and the high 6, in a run that one of them leads.
constexpr Symbol dovedUrudOdodaMixedRow(Symbol lead, Symbol other) {
    const auto isPair = [&](Symbol one, Symbol two) {
        return (lead == one && other == two) || (lead == two && other == one);
    };
    if (isPair(3, 4)) return kDovedUrudOdodaMixedMiddle;
    if (isPair(5, 6)) return kDovedUrudOdodaMixedHigh;
    return kNoSymbol;
}

/// The disco machine: a wild that carries the free spins' factor, and jackpots by the count of jackpot symbols.
inline const MachineRules kDovedUrudOdoda{
    .strips = {kDovedUrudOdodaStrips, kDovedUrudOdodaFreeSpinStrips},
    .lines = fiveReelLines(25),
    .pays =
        {
            {0, 0, 0, 1, 5, 10},       // low 3
            {0, 0, 0, 2, 10, 20},      // low 2
            {0, 0, 0, 3, 15, 30},      // low 1
            {0, 0, 0, 6, 30, 60},      // middle 3
            {0, 0, 0, 8, 40, 80},      // middle 2
            {0, 0, 10, 20, 100, 200},  // middle 1
            {0, 0, 15, 30, 150, 300},  // high
            {0, 0, 20, 40, 200, 500},  // wild
            {},                        // scatter
            {},                        // jackpot
            {0, 0, 0, 4, 20, 40},      // middle 3 with middle 2
            {0, 0, 0, 10, 50, 100},    // middle 1 with the high
        },
    .wilds = {kDovedUrudOdodaWild},
    .scatters = {kDovedUrudOdodaScatter},
    // The answers of the free spins carry the factor of the pick, those of paid spins 0.
    .multipliers = {{kDovedUrudOdodaWild, kDrawnMultiplier}},
    .mixedRow = dovedUrudOdodaMixedRow,
};

}  // namespace vorpa::rules
