#pragma once

#include "Rules/MachineRules.h"

namespace vorpa::rules {

// clang-format off
inline const StripSet kVuviroraduzStrips{
    {7, 0, 10, 1, 5, 1, 2, 10, 2, 3, 3, 5, 4, 6, 1, 3, 6, 4, 7, 0, 10, 9, 0, 2, 8},
    {0, 5, 0, 3, 1, 6, 1, 1, 2, 2, 2, 2, 3, 0, 3, 3, 4, 4, 0, 5, 1, 6, 7, 8, 9},
    {1, 0, 3, 1, 1, 0, 2, 10, 2, 3, 3, 0, 4, 7, 5, 5, 10, 6, 4, 7, 8, 9, 2, 6, 10},
    {0, 1, 0, 7, 1, 1, 9, 2, 5, 3, 5, 3, 6, 4, 8, 5, 3, 2, 4, 6, 0, 7, 8, 4, 2},
    {9, 0, 1, 0, 1, 1, 2, 7, 2, 3, 3, 6, 10, 4, 5, 7, 3, 6, 5, 2, 8, 0, 9, 10, 4},
};

/// The middle reel holds nothing but wilds that multiply: fifteen by 1, five by 2, three by 4 and two by 8.
inline const StripSet kVuviroraduzFreeSpinStrips{
    {0, 1, 5, 7, 1, 0, 1, 3, 4, 2, 6, 2, 3, 1, 3, 3, 4, 2, 0, 5, 2, 6, 0, 8, 1},
    {1, 0, 4, 2, 1, 1, 8, 6, 2, 0, 2, 3, 5, 3, 0, 5, 4, 4, 3, 5, 4, 6, 7, 1, 0},
    {11, 11, 12, 11, 11, 13, 11, 11, 14, 11, 11, 13, 11, 11, 12, 11, 12, 11, 12, 12, 11, 13, 11, 11, 14},
    {1, 2, 0, 1, 3, 4, 1, 5, 0, 2, 2, 1, 3, 6, 4, 1, 4, 5, 1, 5, 6, 3, 0, 8, 0},
    {6, 0, 3, 0, 1, 1, 2, 4, 2, 1, 5, 2, 3, 0, 8, 3, 1, 4, 2, 5, 6, 0, 7, 3, 1},
};
// clang-format on

inline constexpr Symbol kVuviroraduzWild = 9;

inline const MachineRules kVuviroraduz{
    .strips = {kVuviroraduzStrips, kVuviroraduzFreeSpinStrips},
    .lines = fiveReelLines(40),
    .pays =
        {
            {0, 0, 0, 3, 8, 30},     // shoes
            {0, 0, 0, 5, 12, 50},    // hat
            {0, 0, 0, 6, 15, 60},    // bullet
            {0, 0, 0, 7, 18, 75},    // gun
            {0, 0, 4, 10, 40, 150},  // the four in the middle, from the lowest
            {0, 0, 6, 15, 60, 250},
            {0, 0, 8, 20, 80, 300},
            {0, 0, 10, 25, 100, 400},
            {0, 0, 20, 60, 300, 1500},   // high
            {0, 0, 50, 100, 800, 3000},  // wild
            {},                          // scatter
        },
    .wilds = {kVuviroraduzWild, 11, 12, 13, 14},
    .scatters = {10},
    .multipliers = {{11, 1}, {12, 2}, {13, 4}, {14, 8}},
};

}  // namespace vorpa::rules
