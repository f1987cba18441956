#pragma once

#include "Rules/MachineRules.h"
#include "Rules/Machines/ThreeReels.h"

namespace vorpa::rules {

// clang-format off
inline const StripSet kVevurAzedoStrips{
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10, 10},
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10, 10, 10, 10, 10},
    {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 10, 10, 10},
};

/// No scatter, and the sevens crowd the last reel.
inline const StripSet kVevurAzedoFreeSpinStrips{
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9},
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9},
    {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 9, 9, 9, 9},
};
// clang-format on

inline constexpr Symbol kVevurAzedoScatter = 10;
/// The line menu plays one, two or three times the bet, up to this.
inline constexpr Chips kVevurAzedoMostBet = 30'000'000;

/// Runs of identical symbols from the left of the middle row, paid in total bets; the sevens pay even alone.
inline const MachineRules kVevurAzedo{
    .strips = {kVevurAzedoStrips, kVevurAzedoFreeSpinStrips},
    .lines = kThreeReelLines,
    .pays =
        {
            {0, 0, 1, 5},     // cherry
            {0, 0, 2, 10},    // prune
            {0, 0, 3, 15},    // pear
            {0, 0, 5, 25},    // one bar
            {0, 0, 6, 30},    // two bars
            {0, 0, 7, 35},    // three bars
            {0, 0, 10, 50},   // golden ball
            {0, 1, 11, 111},  // one seven
            {0, 2, 33, 333},  // two sevens
            {0, 3, 77, 777},  // three sevens
        },
    .scatters = {kVevurAzedoScatter},
    .scatterRule = {.reels = 0b111, .onlyRow = kMiddleRow},
    .readLines = 1,
    .payUnit = PayUnit::TotalBet,
    .betFactors = {1, 2, 3},
    .mostTotalBet = kVevurAzedoMostBet,
    .bigWinPay = 100,
};

}  // namespace vorpa::rules
