#pragma once

#include "Rules/MachineRules.h"
#include "Rules/Machines/Grid.h"

namespace vorpa::rules {

// clang-format off
inline const StripSet kZurazivudUdErororiStrips{
    {3, 0, 1, 6, 9, 8, 2, 5, 0, 4, 7, 1, 2, 3, 6, 0, 2, 1, 5, 4, 7, 0, 3, 1, 5, 2, 4, 8, 0, 3, 9, 1, 6, 8, 4, 5, 2, 0, 3, 6, 7, 1, 2, 9, 5, 0, 3, 4, 6, 8, 2, 1, 7, 0, 3, 5, 4, 0, 1, 2},
    {3, 9, 2, 6, 4, 0, 1, 5, 8, 7, 3, 2, 0, 6, 1, 1, 0, 4, 5, 8, 7, 2, 3, 4, 0, 1, 6, 2, 5, 3, 0, 2, 1, 5, 7, 4, 9, 3, 8, 0, 0, 9, 1, 4, 6, 2, 5, 2, 6, 1, 0, 3, 5, 1, 8, 7, 2, 3, 4, 0},
    {6, 7, 9, 2, 0, 1, 3, 5, 4, 8, 1, 0, 2, 3, 5, 4, 6, 0, 2, 8, 1, 3, 0, 4, 9, 5, 7, 3, 0, 1, 2, 6, 8, 1, 2, 4, 5, 3, 7, 0, 6, 1, 0, 2, 4, 7, 5, 2, 3, 1, 0, 8, 2, 3, 6, 1, 9, 0, 4, 5},
};

/// No scatter, and more of the jewel that is held.
inline const StripSet kZurazivudUdErororiFreeSpinStrips{
    {1, 8, 0, 4, 2, 5, 3, 7, 0, 1, 6, 3, 2, 0, 2, 4, 1, 5, 0, 3, 6, 8, 4, 7, 1, 5, 3, 0, 6, 1, 2, 2, 0, 7, 5, 3, 4, 1, 0, 2, 8, 3, 1, 0, 5, 4, 3, 6, 2, 0, 6, 7, 1, 8, 3, 4, 5, 2, 0, 1},
    {4, 0, 1, 3, 2, 5, 8, 6, 1, 3, 2, 7, 0, 0, 6, 1, 2, 5, 4, 3, 7, 8, 0, 5, 4, 2, 0, 1, 3, 1, 6, 8, 0, 4, 7, 5, 3, 1, 2, 2, 1, 0, 6, 3, 0, 7, 5, 4, 1, 3, 2, 5, 0, 3, 4, 2, 1, 8, 0, 6},
    {7, 1, 0, 5, 3, 8, 2, 4, 0, 6, 1, 3, 2, 0, 6, 3, 7, 4, 1, 5, 2, 8, 4, 5, 0, 1, 0, 6, 3, 2, 1, 3, 0, 4, 1, 2, 5, 7, 6, 8, 2, 3, 0, 5, 1, 0, 4, 8, 2, 1, 3, 4, 0, 6, 3, 5, 1, 7, 2, 0},
};
// clang-format on

/// The crown jewel, held through free spins; the number of them in view wins a jackpot.
inline constexpr Symbol kZurazivudUdErororiJackpot = 8;
inline const CountJackpots kZurazivudUdErororiJackpots = gridJackpots({80, 150, 300, 500, 1000, 3000});
/// In the centre cell it opens free spins.
inline constexpr Symbol kZurazivudUdErororiScatter = 9;

/// Three of a kind on any of the forty lines of the grid, paid in line bets.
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
};

}  // namespace vorpa::rules
