#pragma once

#include <vector>

#include "Rules/HeldCells.h"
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
    .retriggers = false,
};

/// How far each reel turns on its strip for a respin of free spins.
inline constexpr int kRainbowRespinAdvance = 2;

/// The first bomb of each of the reels that hold them, from the lowest row up.
std::vector<Cell> pumpkinBombs(const Window& window);

/// What a bomb turns besides itself: the cells above and below it, and its neighbours on the reels beside it that
/// are not the outer ones. Rows outside the window are listed too, for the icons that turn above and below it.
std::vector<Cell> blastOf(Cell bomb);

/// Whether a bomb can turn pumpkins into `target`: it must be one of the machine's symbols.
bool isBombTarget(int target);

/// Turns each bomb of `pumpkinBombs` and its blast into `target`, sparing the scatters. A target that is no symbol
/// turns nothing.
void applyPumpkinBombs(Window& window, int target);

/// A free spin that lands at `stops`: its rainbow pumpkins lock, and the reels spin again while more come.
RespinChain rainbowRespins(const Stops& stops);

}  // namespace vorpa::rules
