#pragma once

#include "Rules/MachineRules.h"

namespace vorpa::rules {

// clang-format off
/// Bombs and scatters stand on reels 1, 3 and 5 only, one bomb on each.
inline const StripSet kVodudeReriduroStrips{
    {1, 2, 4, 0, 1, 1, 5, 1, 6, 2, 0, 3, 4, 10, 7, 0, 5, 6, 2, 0, 7, 4, 9, 3, 10},
    {0, 4, 0, 1, 0, 1, 2, 7, 2, 3, 2, 4, 3, 1, 3, 3, 6, 2, 0, 5, 4, 5, 6, 1, 7},
    {0, 2, 10, 3, 1, 1, 1, 1, 0, 2, 2, 0, 10, 4, 6, 4, 7, 9, 4, 5, 0, 5, 10, 6, 3},
    {7, 0, 1, 0, 1, 2, 4, 1, 2, 1, 3, 2, 5, 3, 2, 3, 0, 5, 6, 3, 5, 4, 6, 7, 0},
    {1, 5, 6, 0, 1, 4, 10, 1, 9, 5, 2, 3, 7, 3, 6, 3, 0, 2, 4, 0, 10, 0, 2, 1, 7},
};

/// The low pumpkins and the rainbow pumpkin alone.
inline const StripSet kVodudeReriduroFreeSpinStrips{
    {0, 8, 2, 0, 1, 8, 1, 0, 8, 1, 2, 8, 3, 1, 2, 8, 3, 1, 8, 3, 0, 8, 2, 0, 3},
    {8, 0, 2, 3, 1, 0, 1, 3, 3, 0, 8, 2, 1, 2, 8, 2, 0, 8, 3, 0, 2, 3, 1, 8, 1},
    {1, 2, 8, 0, 0, 8, 1, 0, 1, 8, 0, 2, 8, 2, 3, 1, 8, 3, 2, 8, 3, 0, 1, 8, 3},
    {3, 0, 2, 0, 1, 8, 0, 1, 2, 3, 1, 8, 2, 1, 1, 0, 3, 0, 8, 3, 8, 2, 3, 2, 8},
    {0, 8, 2, 8, 0, 1, 8, 3, 1, 0, 2, 1, 2, 8, 3, 8, 1, 3, 8, 0, 1, 0, 2, 8, 3},
};
// clang-format on

/// In free spins it locks where it lands, and the reels spin again around it.
inline constexpr Symbol kRainbowPumpkin = 8;
/// It turns itself and its neighbours into the pumpkin that the server names, one of the four middle ones.
inline constexpr Symbol kPumpkinBomb = 9;
inline constexpr Symbol kVodudeReriduroScatter = 10;

/// The pumpkin patch: forty lines and no wild.
inline const MachineRules kVodudeReriduro{
    .strips = {kVodudeReriduroStrips, kVodudeReriduroFreeSpinStrips},
    .lines = fiveReelLines(40),
    .pays =
        {
            {0, 0, 0, 2, 6, 15},     // low 4
            {0, 0, 0, 3, 9, 20},     // low 3
            {0, 0, 0, 4, 12, 30},    // low 2
            {0, 0, 0, 5, 15, 45},    // low 1
            {0, 0, 2, 6, 20, 60},    // purple
            {0, 0, 3, 9, 30, 100},   // green
            {0, 0, 4, 12, 40, 140},  // blue
            {0, 0, 5, 15, 50, 150},  // orange
            {0, 0, 5, 15, 50, 150},  // rainbow
            {},                      // bomb
            {},                      // scatter
        },
    .scatters = {kVodudeReriduroScatter},
};

}  // namespace vorpa::rules
