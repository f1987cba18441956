/*
 * Describes a machine of five reels and 25 lines as plain data, which the functions of
 * `MachineRules` read.
 */
#pragma once

#include "Rules/MachineRules.h"

namespace vorpa::rules {

// Scatter 10 stands only on the first, third and fifth reels, matching the default
// `ScatterRule::reels`.
inline const StripSet kClassicStrips{
    {6, 2, 10, 6, 7, 1, 8, 8, 9, 10, 0, 3, 5, 4, 9, 8, 9, 10, 6, 7, 10, 5, 7, 10, 4},
    {8, 3, 2, 2, 4, 7, 9, 9, 3, 4, 0, 7, 8, 5, 6, 4, 1, 6, 7, 9, 5, 5, 9, 8, 6},
    {3, 10, 8, 5, 6, 0, 3, 6, 2, 4, 7, 9, 9, 7, 10, 6, 9, 7, 4, 5, 10, 1, 8, 2, 8},
    {3, 4, 9, 5, 7, 9, 7, 1, 4, 2, 8, 9, 4, 8, 9, 5, 3, 7, 6, 6, 0, 5, 2, 8, 6},
    {3, 0, 4, 2, 7, 6, 8, 6, 1, 5, 5, 6, 4, 2, 9, 3, 10, 7, 7, 8, 10, 9, 9, 8, 9},
};

// Both strip sets are the same, so free spins turn the normal reels. The table ends at row 9, so
// `pay` gives 0 for scatter 10. A total bet of 2500 makes a unit of 100, so four sevens pay 160 *
// 100 = 16000.
inline const MachineRules kClassic{
    .strips = {kClassicStrips, kClassicStrips},
    .lines = fiveReelLines(25),
    .pays =
        {
            {0, 0, 20, 100, 500, 2000},  // wild
            {0, 0, 12, 60, 300, 1200},   // high
            {0, 0, 8, 30, 160, 600},     // seven
            {0, 0, 6, 21, 90, 300},      // three bars
            {0, 0, 4, 15, 60, 240},      // two bars
            {0, 0, 3, 12, 50, 200},      // one bar
            {0, 0, 2, 10, 40, 160},      // bell
            {0, 0, 0, 7, 30, 120},       // watermelon
            {0, 0, 0, 6, 25, 100},       // cherry
            {0, 0, 0, 5, 20, 80},        // lemon
        },
    .wilds = {0},
    .scatters = {10},
};

}  // namespace vorpa::rules
