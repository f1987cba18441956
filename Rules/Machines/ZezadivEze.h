#pragma once

#include <array>

#include "Rules/MachineRules.h"

namespace vorpa::rules {

// clang-format off
inline const StripSet kZezadivEzeStrips{
    {0, 4, 2, 5, 7, 3, 9, 4, 8, 9, 3, 5, 10, 2, 8, 6, 6, 6, 10, 1, 10, 7, 7, 9, 8},
    {2, 0, 9, 2, 6, 3, 4, 3, 4, 5, 9, 5, 8, 1, 10, 7, 7, 7, 8, 8, 6, 10, 6, 10, 9},
    {3, 6, 6, 9, 0, 10, 7, 6, 10, 1, 2, 7, 10, 2, 7, 4, 9, 5, 8, 8, 8, 3, 4, 9, 5},
    {4, 6, 2, 10, 9, 9, 9, 3, 6, 7, 10, 8, 3, 6, 8, 7, 7, 10, 4, 8, 2, 0, 1, 5, 5},
    {8, 9, 0, 2, 7, 4, 5, 9, 7, 10, 10, 10, 6, 3, 5, 8, 4, 7, 3, 2, 1, 6, 8, 9, 6},
};

inline const StripSet kZezadivEzeFreeSpinStrips{
    {10, 8, 2, 8, 3, 9, 6, 6, 10, 8, 5, 7, 7, 10, 1, 9, 5, 7, 9, 6, 0, 3, 4, 4, 2},
    {9, 4, 5, 6, 4, 8, 7, 3, 2, 8, 2, 6, 3, 10, 0, 6, 5, 10, 7, 8, 9, 7, 9, 1, 10},
    {9, 5, 3, 0, 8, 4, 10, 9, 8, 8, 6, 2, 3, 4, 9, 1, 7, 10, 7, 2, 7, 5, 10, 6, 6},
    {8, 2, 5, 7, 6, 10, 2, 8, 5, 6, 4, 10, 7, 7, 9, 0, 3, 8, 6, 10, 4, 1, 9, 9, 3},
    {6, 2, 9, 8, 7, 3, 4, 5, 7, 1, 6, 7, 0, 10, 5, 9, 10, 8, 2, 8, 10, 3, 6, 4, 9},
};
// clang-format on

/// The only stops at which every reel stands full of its own letter, and free spins are won.
inline const Stops kZezadivEzeTriggerStops{15, 15, 18, 4, 9};

/// Each reel's own letter: the first stands on reel 0, and they spell a word across.
inline constexpr Symbol kFirstLetter = 6;

inline const MachineRules kZezadivEze{
    .strips = {kZezadivEzeStrips, kZezadivEzeFreeSpinStrips},
    .lines = fiveReelLines(40),
    .pays =
        {
            {0, 0, 6, 50, 500, 2000},  // wild
            {0, 0, 5, 40, 300, 1500},  // high
            {0, 0, 2, 20, 100, 600},   // first of the four in the middle
            {0, 0, 2, 18, 90, 500},
            {0, 0, 0, 16, 80, 400},
            {0, 0, 0, 14, 70, 300},
            {0, 0, 0, 7, 24, 180},  // the five letters
            {0, 0, 0, 6, 22, 160},
            {0, 0, 0, 5, 20, 140},
            {0, 0, 0, 4, 18, 120},
            {0, 0, 0, 3, 16, 100},
        },
    .wilds = {0},
};

/// The same game in which free spins cannot be won again.
inline const MachineRules kVevidoDezuzar = [] {
    MachineRules rules = kZezadivEze;
    rules.retriggers = false;
    return rules;
}();

/// Whether a reel's visible cells all show its own letter.
bool isFullOfItsLetter(const Window& window, int column);

/// Three cells that a free spin's answer turns wild, by the number that the server sends.
using WildPattern = std::array<Cell, 3>;
inline constexpr int kWildPatternCount = 20;

/// Null for a number that names no pattern.
const WildPattern* wildPattern(int number);

/// Makes the pattern's cells wild. A number that names no pattern changes nothing.
void applyWildPattern(Window& window, int number);

}  // namespace vorpa::rules
