#pragma once

#include "Rules/MachineRules.h"

namespace vorpa::rules {

// clang-format off
inline const StripSet kDazariZuruStrips{
    {9, 11, 2, 8, 3, 10, 6, 5, 11, 8, 10, 11, 7, 9, 6, 4, 5, 7, 7, 10, 9, 8, 0, 10, 4},
    {8, 8, 10, 2, 7, 6, 9, 10, 5, 5, 10, 10, 7, 9, 10, 3, 9, 8, 4, 7, 3, 9, 0, 4, 6},
    {10, 8, 7, 0, 2, 2, 2, 2, 1, 6, 7, 7, 9, 8, 6, 5, 8, 10, 4, 11, 3, 9, 10, 9, 11},
    {5, 8, 10, 0, 7, 9, 10, 2, 3, 10, 8, 10, 7, 4, 9, 4, 6, 5, 9, 3, 8, 6, 10, 7, 9},
    {10, 9, 4, 5, 7, 7, 10, 4, 9, 8, 5, 8, 10, 7, 11, 6, 3, 11, 9, 3, 6, 0, 10, 8, 2},
};

/// No scatter, and the sword is everywhere.
inline const StripSet kDazariZuruFreeSpinStrips{
    {9, 4, 2, 8, 3, 4, 6, 5, 4, 8, 2, 4, 7, 4, 6, 4, 5, 7, 7, 10, 9, 4, 0, 10, 4},
    {8, 4, 10, 2, 7, 6, 9, 4, 5, 5, 10, 2, 7, 4, 10, 3, 9, 8, 4, 7, 3, 9, 0, 4, 6},
    {10, 4, 7, 0, 2, 1, 2, 4, 1, 6, 7, 7, 4, 8, 6, 5, 8, 10, 4, 4, 3, 9, 10, 9, 4},
    {5, 8, 2, 0, 7, 9, 4, 2, 3, 10, 4, 10, 7, 4, 9, 4, 6, 5, 4, 3, 8, 6, 10, 7, 9},
    {4, 9, 4, 5, 7, 7, 2, 4, 9, 8, 5, 4, 10, 7, 4, 6, 3, 4, 4, 3, 6, 0, 10, 8, 2},
};
// clang-format on

inline constexpr Symbol kDazariZuruWild = 0;
inline constexpr Symbol kDazariZuruMultiplier = 1;
/// Three of it on the middle reel win a respin, in which that reel is one tall superwild.
inline constexpr Symbol kDazariZuruHigh = 2;
/// In free spins, a win with the sword in it strikes the dragon.
inline constexpr Symbol kGram = 4;
inline constexpr Symbol kSuperwild = 12;
inline constexpr int kSuperwildReel = 2;

/// The third strike kills the dragon, which adds free spins and makes every later win of the run fourfold.
inline constexpr int kDragonLives = 3;
inline constexpr int kSpinsForTheDragon = 2;
inline constexpr int kDragonFactor = 4;
/// The factor of the multiplying wild is drawn for each spin from these.
inline constexpr int kLeastMultiplier = 2;
inline constexpr int kMostMultiplier = 4;

inline const MachineRules kDazariZuru{
    .strips = {kDazariZuruStrips, kDazariZuruFreeSpinStrips},
    .lines = fiveReelLines(25),
    .pays =
        {
            {0, 0, 15, 75, 300, 2000},  // wild
            {0, 0, 15, 75, 300, 2000},  // the wild that multiplies
            {0, 0, 5, 20, 80, 300},     // high
            {0, 0, 4, 15, 60, 250},     // gold
            {0, 0, 3, 10, 50, 200},     // sword
            {0, 0, 2, 10, 40, 150},     // necklace
            {0, 0, 0, 7, 25, 100},      // cape
            {0, 0, 0, 4, 20, 80},       // A
            {0, 0, 0, 3, 15, 60},       // K
            {0, 0, 0, 2, 10, 40},       // Q
            {0, 0, 0, 2, 6, 30},        // J
            {},                         // scatter
            {0, 0, 15, 75, 300, 2000},  // superwild
        },
    .wilds = {kDazariZuruWild, kDazariZuruMultiplier, kSuperwild},
    .scatters = {11},
    .multipliers = {{kDazariZuruMultiplier, kDrawnMultiplier}},
    .retriggers = false,
};

/// Whether the middle reel shows the high symbol in all its cells.
bool winsSuperwildRespin(const Window& window);

/// In the respin, the middle reel counts as superwilds.
void applySuperwild(Window& window);

}  // namespace vorpa::rules
