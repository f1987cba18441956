#pragma once

#include "Rules/MachineRules.h"
#include "Rules/Machines/Grid.h"

namespace vorpa::rules {

// clang-format off
inline const StripSet kVezavizorOzozovevStrips{
    {1, 9, 0, 4, 3, 5, 2, 6, 7, 3, 0, 5, 1, 2, 8, 4, 2, 0, 9, 9, 9, 3, 6, 0, 4, 2, 1, 5, 8, 3, 0, 1, 4, 6, 2, 0, 5, 7, 3, 9, 6, 1, 5, 2, 0, 3, 4, 2, 1, 8, 9, 9, 5, 3, 2, 0, 1, 4, 7, 6},
    {2, 1, 4, 0, 5, 3, 7, 6, 2, 9, 1, 0, 3, 8, 6, 0, 1, 2, 5, 4, 9, 9, 9, 3, 2, 1, 4, 8, 5, 3, 2, 0, 6, 4, 1, 3, 5, 9, 9, 2, 7, 1, 5, 6, 0, 3, 2, 4, 0, 1, 7, 3, 6, 8, 2, 9, 4, 0, 5, 1},
    {3, 5, 0, 1, 4, 6, 2, 0, 9, 2, 7, 5, 1, 3, 0, 6, 8, 4, 1, 2, 3, 7, 0, 4, 9, 9, 9, 1, 5, 0, 2, 3, 8, 1, 5, 0, 4, 0, 3, 9, 9, 1, 6, 2, 8, 5, 1, 4, 3, 2, 4, 0, 9, 5, 6, 2, 0, 7, 1, 3},
};
// clang-format on

/// The doubloon: it pays no line, but the number of them in view wins a jackpot. Each strip stacks three of them once
/// and two once, so that any count up to the whole grid can land.
inline constexpr Symbol kVezavizorOzozovevJackpot = 9;
inline const CountJackpots kVezavizorOzozovevJackpots = gridJackpots({80, 150, 300, 500, 800, 2500});

/// Three of a kind on any of the forty lines of the grid, paid in line bets. The numbered doubloons (10 to 18) have
/// pictures but pay nothing.
inline const MachineRules kVezavizorOzozovev{
    .strips = {kVezavizorOzozovevStrips},
    .lines = kGridLines,
    .pays =
        {
            {0, 0, 0, 4},   // shell
            {0, 0, 0, 6},   // rum
            {0, 0, 0, 8},   // compass
            {0, 0, 0, 10},  // spyglass
            {0, 0, 0, 20},  // parrot
            {0, 0, 0, 25},  // cutlass
            {0, 0, 0, 30},  // map
            {0, 0, 0, 40},  // pirate
            {0, 0, 0, 70},  // treasure chest
        },
};

}  // namespace vorpa::rules
