#pragma once

#include <array>

#include "Rules/CountJackpots.h"
#include "Rules/LineEvaluation.h"
#include "Rules/MachineRules.h"

namespace vorpa::rules {

// clang-format off
/// The first four reels alternate blanks and symbols; the stars stand only on the first three. The fifth reel is all
/// wild, under the two tall wilds that the player sees there.
inline const StripSet kVorpaHitStarsStrips{
    {0, 4, 0, 1, 0, 5, 0, 7, 0, 8, 0, 7, 0, 6, 0, 2, 0, 2, 0, 5, 0, 10, 0, 5, 0, 5, 0, 7, 0, 7, 0, 7, 0, 4, 0, 3, 0, 6, 0, 3, 0, 2, 0, 9, 0, 3, 0, 2, 0, 3, 0, 5, 0, 7, 0, 2, 0, 11, 0, 4, 0, 3, 0, 4, 0, 3, 0, 5, 0, 2, 0, 6, 0, 6, 0, 2, 0, 8, 0, 3, 0, 4, 0, 2, 0, 8, 0, 10, 0, 7, 0, 6, 0, 5, 0, 3, 0, 4, 0, 4, 0, 9, 0, 4, 0, 7, 0, 6, 0, 7, 0, 2, 0, 2, 0, 9, 0, 3, 0, 7},
    {0, 2, 0, 4, 0, 3, 0, 7, 0, 6, 0, 10, 0, 7, 0, 5, 0, 3, 0, 4, 0, 2, 0, 4, 0, 3, 0, 4, 0, 7, 0, 7, 0, 6, 0, 3, 0, 5, 0, 8, 0, 5, 0, 7, 0, 5, 0, 4, 0, 1, 0, 2, 0, 2, 0, 7, 0, 2, 0, 6, 0, 7, 0, 8, 0, 2, 0, 6, 0, 2, 0, 4, 0, 3, 0, 11, 0, 4, 0, 5, 0, 3, 0, 4, 0, 2, 0, 3, 0, 8, 0, 2, 0, 6, 0, 3, 0, 6, 0, 5, 0, 3, 0, 2, 0, 7, 0, 9, 0, 5, 0, 10, 0, 7, 0, 7, 0, 9, 0, 9},
    {0, 5, 0, 6, 0, 3, 0, 4, 0, 9, 0, 5, 0, 7, 0, 4, 0, 7, 0, 2, 0, 7, 0, 7, 0, 8, 0, 2, 0, 4, 0, 7, 0, 4, 0, 3, 0, 5, 0, 6, 0, 2, 0, 5, 0, 1, 0, 10, 0, 4, 0, 4, 0, 2, 0, 8, 0, 6, 0, 3, 0, 7, 0, 2, 0, 2, 0, 5, 0, 4, 0, 2, 0, 2, 0, 7, 0, 5, 0, 3, 0, 2, 0, 10, 0, 2, 0, 7, 0, 6, 0, 3, 0, 6, 0, 9, 0, 8, 0, 9, 0, 7, 0, 11, 0, 3, 0, 4, 0, 3, 0, 5, 0, 7, 0, 3, 0, 3, 0, 6},
    {0, 4, 0, 2, 0, 2, 0, 2, 0, 5, 0, 3, 0, 2, 0, 1, 0, 1, 0, 4, 0, 8, 0, 2, 0, 4, 0, 3, 0, 3, 0, 7, 0, 1, 0, 5, 0, 2, 0, 7, 0, 2, 0, 2, 0, 5, 0, 4, 0, 4, 0, 8, 0, 3, 0, 3, 0, 4, 0, 5, 0, 1, 0, 1, 0, 7, 0, 7, 0, 3, 0, 3, 0, 2, 0, 6, 0, 6, 0, 1, 0, 7, 0, 6, 0, 5, 0, 3, 0, 4, 0, 6, 0, 7, 0, 6, 0, 3, 0, 1, 0, 8, 0, 7, 0, 7, 0, 7, 0, 4, 0, 5, 0, 2, 0, 7, 0, 5, 0, 6},
    {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
};

/// No stars.
inline const StripSet kVorpaHitStarsFreeSpinStrips{
    {0, 5, 0, 4, 0, 5, 0, 2, 0, 7, 0, 2, 0, 2, 0, 2, 0, 4, 0, 2, 0, 6, 0, 6, 0, 2, 0, 5, 0, 3, 0, 6, 0, 2, 0, 4, 0, 6, 0, 1, 0, 6, 0, 5, 0, 3, 0, 6, 0, 5, 0, 4, 0, 3, 0, 7, 0, 1, 0, 2, 0, 8, 0, 7, 0, 7, 0, 8, 0, 7, 0, 3, 0, 5, 0, 8, 0, 3, 0, 7, 0, 7, 0, 5, 0, 1, 0, 7, 0, 1, 0, 3, 0, 3, 0, 4, 0, 2, 0, 7, 0, 7, 0, 3, 0, 4, 0, 1, 0, 4, 0, 2, 0, 1, 0, 3, 0, 1, 0, 4},
    {0, 6, 0, 2, 0, 5, 0, 1, 0, 4, 0, 3, 0, 5, 0, 5, 0, 7, 0, 3, 0, 7, 0, 7, 0, 6, 0, 7, 0, 4, 0, 1, 0, 2, 0, 3, 0, 2, 0, 7, 0, 2, 0, 2, 0, 8, 0, 2, 0, 8, 0, 4, 0, 2, 0, 3, 0, 4, 0, 1, 0, 6, 0, 7, 0, 7, 0, 7, 0, 6, 0, 5, 0, 7, 0, 2, 0, 4, 0, 1, 0, 3, 0, 2, 0, 3, 0, 6, 0, 3, 0, 2, 0, 4, 0, 3, 0, 1, 0, 1, 0, 5, 0, 8, 0, 5, 0, 7, 0, 5, 0, 1, 0, 4, 0, 3, 0, 6, 0, 4},
    {0, 2, 0, 3, 0, 4, 0, 3, 0, 7, 0, 4, 0, 4, 0, 8, 0, 4, 0, 5, 0, 4, 0, 5, 0, 7, 0, 2, 0, 5, 0, 5, 0, 7, 0, 7, 0, 5, 0, 3, 0, 4, 0, 3, 0, 3, 0, 6, 0, 7, 0, 2, 0, 3, 0, 5, 0, 1, 0, 2, 0, 5, 0, 4, 0, 1, 0, 7, 0, 2, 0, 6, 0, 8, 0, 2, 0, 4, 0, 8, 0, 1, 0, 6, 0, 3, 0, 7, 0, 7, 0, 1, 0, 2, 0, 2, 0, 1, 0, 7, 0, 3, 0, 6, 0, 3, 0, 7, 0, 1, 0, 2, 0, 1, 0, 2, 0, 6, 0, 6},
    {0, 4, 0, 1, 0, 2, 0, 7, 0, 3, 0, 2, 0, 3, 0, 2, 0, 4, 0, 5, 0, 8, 0, 6, 0, 3, 0, 4, 0, 3, 0, 7, 0, 1, 0, 4, 0, 3, 0, 1, 0, 4, 0, 1, 0, 7, 0, 8, 0, 3, 0, 8, 0, 7, 0, 7, 0, 2, 0, 5, 0, 2, 0, 7, 0, 7, 0, 1, 0, 5, 0, 1, 0, 5, 0, 5, 0, 6, 0, 2, 0, 7, 0, 1, 0, 5, 0, 4, 0, 5, 0, 4, 0, 3, 0, 7, 0, 2, 0, 6, 0, 6, 0, 2, 0, 6, 0, 6, 0, 4, 0, 3, 0, 2, 0, 2, 0, 3, 0, 7},
    {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
};
// clang-format on

inline constexpr Symbol kVorpaHitStarsBlank = 0;
inline constexpr Symbol kVorpaHitStarsWild = 7;
inline constexpr Symbol kVorpaHitStarsScatter = 8;
/// The one, two and three stars: each counts its stars towards the jackpots.
inline constexpr Symbol kVorpaHitStarsOneStar = 9;
inline constexpr Symbol kVorpaHitStarsThreeStars = 11;
/// The tall wilds of the fifth reel, by their factor 1, 2, 3, 5 and 10; a line never reads them.
inline constexpr Symbol kVorpaHitStarsTallWild = 12;
inline constexpr std::array<int, 5> kVorpaHitStarsTallWildFactors{1, 2, 3, 5, 10};
/// The tall wild that shows `factor`; the plain one for a factor that none shows.
inline constexpr Symbol vorpaHitStarsTallWildOf(int factor) {
    for (std::size_t index = 0; index < kVorpaHitStarsTallWildFactors.size(); ++index) {
        if (kVorpaHitStarsTallWildFactors[index] == factor) return kVorpaHitStarsTallWild + static_cast<Symbol>(index);
    }
    return kVorpaHitStarsTallWild;
}
inline constexpr Symbol kVorpaHitStarsLastTallWild = kVorpaHitStarsTallWild + 4;

/// The rows that mixed runs pay by.
inline constexpr Symbol kVorpaHitStarsMixedBars = 12;
inline constexpr Symbol kVorpaHitStarsMixedSevens = 13;

inline constexpr bool isStarBar(Symbol symbol) {
    return symbol >= 1 && symbol <= 3;
}
inline constexpr bool isStarSeven(Symbol symbol) {
    return symbol >= 4 && symbol <= 6;
}
/// How many stars a symbol holds, 0 for the others.
inline constexpr int starsOf(Symbol symbol) {
    return symbol >= kVorpaHitStarsOneStar && symbol <= kVorpaHitStarsThreeStars ? symbol - kVorpaHitStarsOneStar + 1
                                                                                 : 0;
}

/// The line rule of the machine: a run led by wilds and one led by the first symbol, which share the marks of mixed
/// bars and mixed sevens; the better pays, and a run of five in free spins pays `drawnMultiplier` times.
Run vorpaHitStarsLine(const MachineRules& rules, Symbols line, int drawnMultiplier);

/// Runs from the first reel on the forty lines, paid in line bets; any bars, or any sevens, make a mixed run.
inline const MachineRules kVorpaHitStars{
    .strips = {kVorpaHitStarsStrips, kVorpaHitStarsFreeSpinStrips},
    .lines = fiveReelLines(40),
    .pays =
        {
            {},                        // blank
            {0, 0, 0, 2, 4, 10},       // one bar
            {0, 0, 0, 3, 6, 15},       // two bars
            {0, 0, 2, 4, 8, 20},       // three bars
            {0, 0, 4, 8, 16, 50},      // blue seven
            {0, 0, 5, 10, 20, 60},     // red seven
            {0, 0, 10, 20, 50, 150},   // golden seven
            {0, 0, 20, 40, 100, 500},  // wild
            {},                        // scatter
            {},                        // one star
            {},                        // two stars
            {},                        // three stars
            {0, 0, 0, 2, 4, 10},       // mixed bars
            {0, 0, 2, 4, 8, 20},       // mixed sevens
        },
    .wilds = {kVorpaHitStarsWild},
    .scatters = {kVorpaHitStarsScatter},
    .scatterRule = {.reels = 0b01111, .suspenseAfter = 2, .forFreeSpins = 3},
    .readLine = vorpaHitStarsLine,
};

/// The five star jackpots by the stars that the first three reels show: line bets and shares of the shared pool.
inline const CountJackpots kVorpaHitStarsJackpots{
    {
        {5, 150, 0.003},
        {6, 300, 0.015},
        {7, 500, 0.05},
        {8, 800, 0.13},
        {9, 2500, 0.8},
    },
    40,
};

/// From this many stars on, a jackpot has a popup of its own.
inline constexpr int kVorpaHitStarsCelebratedJackpot = 7;

}  // namespace vorpa::rules
