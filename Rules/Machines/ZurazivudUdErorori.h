#pragma once

#include <vector>

#include "Rules/HeldCells.h"
#include "Rules/MachineRules.h"
#include "Rules/Machines/Grid.h"

namespace vorpa::rules {

/// The medallion stands on the middle strip alone, since only the centre cell counts it. Each strip stacks three
/// crown jewels once and two once, so that any count up to the whole grid can land.
// clang-format off
inline const StripSet kZurazivudUdErororiStrips{
    {3, 0, 1, 6, 8, 8, 2, 5, 0, 4, 7, 1, 2, 3, 6, 0, 2, 1, 5, 4, 7, 0, 3, 1, 5, 2, 4, 8, 0, 3, 8, 8, 8, 6, 4, 5, 2, 0, 3, 6, 7, 1, 2, 3, 5, 0, 3, 4, 6, 8, 2, 1, 7, 0, 3, 5, 4, 0, 1, 2},
    {3, 8, 8, 6, 4, 0, 1, 5, 8, 7, 3, 2, 0, 6, 1, 1, 0, 4, 5, 8, 7, 2, 3, 4, 0, 1, 6, 2, 5, 3, 0, 2, 1, 5, 7, 4, 9, 3, 8, 0, 8, 8, 8, 4, 6, 2, 5, 2, 6, 1, 0, 3, 5, 1, 8, 7, 2, 3, 4, 0},
    {6, 7, 8, 8, 0, 1, 3, 5, 4, 8, 1, 0, 2, 3, 5, 4, 6, 0, 2, 8, 1, 3, 0, 8, 8, 8, 7, 3, 0, 1, 2, 6, 8, 1, 2, 4, 5, 3, 7, 0, 6, 1, 0, 2, 4, 7, 5, 2, 3, 1, 0, 8, 2, 3, 6, 1, 4, 0, 4, 5},
};

/// No medallion, and a crown jewel in every five cells, since free spins pay only by the jewels held to their end.
inline const StripSet kZurazivudUdErororiFreeSpinStrips{
    {1, 8, 0, 4, 8, 5, 8, 7, 8, 1, 6, 3, 2, 8, 2, 4, 8, 5, 0, 3, 6, 8, 4, 7, 8, 5, 3, 0, 6, 1, 2, 8, 0, 7, 5, 3, 4, 1, 0, 2, 8, 3, 1, 0, 5, 4, 3, 6, 8, 0, 6, 7, 1, 8, 3, 4, 5, 2, 0, 1},
    {4, 0, 1, 8, 2, 5, 8, 6, 1, 3, 8, 7, 0, 8, 6, 1, 8, 5, 4, 8, 7, 8, 0, 5, 4, 2, 0, 1, 3, 1, 6, 8, 0, 4, 7, 5, 3, 1, 8, 2, 1, 0, 6, 3, 0, 7, 5, 4, 1, 3, 2, 5, 0, 8, 4, 8, 1, 8, 0, 6},
    {7, 1, 0, 5, 3, 8, 2, 4, 8, 6, 1, 3, 8, 0, 6, 8, 7, 4, 1, 5, 2, 8, 4, 5, 0, 8, 0, 6, 3, 2, 8, 3, 0, 4, 8, 2, 5, 7, 6, 8, 2, 3, 0, 5, 1, 8, 4, 8, 2, 1, 3, 4, 0, 6, 3, 5, 1, 7, 8, 0},
};
// clang-format on

/// The crown jewel, held through free spins; the number of them in view wins a jackpot.
inline constexpr Symbol kZurazivudUdErororiJackpot = 8;
inline const CountJackpots kZurazivudUdErororiJackpots = gridJackpots({80, 150, 300, 500, 1000, 3000});
/// In the centre cell it opens free spins.
inline constexpr Symbol kZurazivudUdErororiScatter = 9;
/// Where the medallion counts, and where no jewel is held.
inline constexpr Cell kZurazivudUdErororiCentre{1, 1};

/// Three of a kind on any of the forty lines of the grid, paid in line bets. The medallion in the centre cell wins
/// free spins, which pay no lines.
inline const MachineRules kZurazivudUdErorori{
    .strips = {kZurazivudUdErororiStrips, kZurazivudUdErororiFreeSpinStrips},
    .lines = kGridLines,
    .pays =
        {
            {0, 0, 0, 4},   // topaz
            {0, 0, 0, 6},   // amethyst
            {0, 0, 0, 8},   // sapphire
            {0, 0, 0, 10},  // emerald
            {0, 0, 0, 20},  // ruby
            {0, 0, 0, 25},  // pearl ring
            {0, 0, 0, 35},  // golden goblet
            {0, 0, 0, 70},  // crown
        },
    .scatters = {kZurazivudUdErororiScatter},
    .scatterRule = {.reels = 0b010, .onlyRow = 1, .suspenseAfter = 2, .forFreeSpins = 1},
    .retriggers = false,
};

/// Holds each crown jewel of `window` that lands in a free cell of the ring round the centre, and returns the cells
/// it held, row by row from the bottom.
std::vector<Cell> holdCrownJewels(HeldCells& held, const Window& window);

}  // namespace vorpa::rules
