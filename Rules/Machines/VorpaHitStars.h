#pragma once

#include <algorithm>
#include <array>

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
    .isSame =
        [](Symbol one, Symbol other) {
            return one == other || (isStarBar(one) && isStarBar(other)) || (isStarSeven(one) && isStarSeven(other));
        },
    .paysAs =
        [](Symbol symbol, Symbols run) {
            const bool mixed =
                std::ranges::any_of(run, [&](Symbol cell) { return cell != symbol && cell != kVorpaHitStarsWild; });
            if (!mixed) return symbol;
            return isStarBar(symbol) ? kVorpaHitStarsMixedBars : kVorpaHitStarsMixedSevens;
        },
};

/// A star jackpot: how many stars win it, the line bets that it pays and its part of the pool.
struct StarJackpot {
    int stars;
    Chips lineBets;
    double share;
};
inline constexpr std::array<StarJackpot, 5> kStarJackpots{{
    {9, 2500, 0.8},
    {8, 800, 0.13},
    {7, 500, 0.05},
    {6, 300, 0.015},
    {5, 150, 0.003},
}};

/// The jackpot that `stars` win; null for fewer than five or more than nine.
inline const StarJackpot* starJackpot(int stars) {
    for (const StarJackpot& jackpot : kStarJackpots) {
        if (jackpot.stars == stars) return &jackpot;
    }
    return nullptr;
}

/// What a star jackpot pays at a bet and a pool, as its label shows it.
inline Chips starJackpotPrize(const StarJackpot& jackpot, Chips pool, Chips totalBet) {
    return static_cast<Chips>(static_cast<double>(totalBet / 40 * jackpot.lineBets) +
                              static_cast<double>(pool) * jackpot.share);
}

}  // namespace vorpa::rules
