#pragma once

#include <vector>

#include "Rules/LineEvaluation.h"
#include "Rules/MachineRules.h"

namespace vorpa::rules {

// clang-format off
/// The gems that drop into each column, position after position, as a ring of 25.
inline const StripSet kDuduDodaVavoStrips{
    {0, 0, 0, 4, 2, 1, 8, 9, 4, 5, 2, 5, 9, 7, 1, 6, 3, 6, 7, 8, 9, 6, 7, 8, 3},
    {4, 6, 9, 7, 1, 3, 8, 7, 6, 8, 0, 0, 0, 2, 2, 5, 9, 1, 5, 7, 4, 3, 9, 6, 8},
    {6, 7, 0, 0, 0, 5, 8, 3, 1, 6, 9, 6, 8, 8, 5, 7, 9, 7, 9, 4, 3, 4, 2, 1, 2},
    {1, 6, 6, 6, 4, 2, 8, 5, 7, 3, 8, 3, 7, 0, 0, 0, 1, 9, 4, 9, 8, 5, 9, 2, 7},
    {0, 0, 0, 8, 9, 8, 5, 7, 3, 7, 6, 2, 4, 9, 6, 3, 1, 1, 6, 9, 8, 2, 5, 7, 4},
};
// clang-format on

/// Five columns of three gems on 25 lines, with one wild and no scatter. The lines of a grid are paid, its winning
/// gems blast, and the gems above fall into their places while new ones drop in from the strips: a chain of steps
/// that lasts while the grid wins.
inline const MachineRules kDuduDodaVavo{
    .strips = {kDuduDodaVavoStrips, kDuduDodaVavoStrips},
    .lines = fiveReelLines(25),
    .pays =
        {
            {0, 0, 3, 12, 24, 48},  // wild
            {0, 0, 2, 8, 16, 32},   // high
            {0, 0, 1, 4, 8, 16},    // middle 1
            {0, 0, 1, 4, 8, 16},    // middle 2
            {0, 0, 0, 3, 6, 12},    // middle 3
            {0, 0, 0, 3, 6, 12},    // middle 4
            {0, 0, 0, 2, 4, 8},     // low 1
            {0, 0, 0, 2, 4, 8},     // low 2
            {0, 0, 0, 2, 4, 8},     // low 3
            {0, 0, 0, 2, 4, 8},     // low 4
        },
    .wilds = {0},
};

/// One winning step of a chain.
struct CascadeStep {
    /// The grid whose lines pay.
    Window window;
    Evaluation lines;
    /// The gems that blast, column by column from the bottom up.
    std::vector<Cell> cleared;
    /// For each column, the gems that drop in after the blast, from the bottom up.
    std::vector<std::vector<Symbol>> drops;
    int multiplier = 1;
    /// `lines.total` times `multiplier`.
    Pay pay = 0;
};

/// A spin of the cascade machine, worked out from its stops.
struct Cascade {
    std::vector<CascadeStep> steps;
    /// The grid that ends the chain, which wins nothing.
    Window last;
    Pay total = 0;
    /// The lowest symbol that filled a line in any step.
    Symbol fiveOfAKind = kNoSymbol;
};

/// The factor of the step that is the `step`th win of a chain, counted from 1: x2 from the second, x3 from the fifth,
/// x5 from the seventh and x10 from the tenth.
int cascadeMultiplier(int step);

/// The chain that `stops` start: the grid that the strips show from them, then a step for each grid that wins. Each
/// column goes on down its strip from the cell above its first grid. A stop out of the strip's range is taken modulo
/// its length.
Cascade cascade(const MachineRules& rules, const Stops& stops);

/// Chains of this many steps and more are the machine's feature, which the game celebrates.
inline constexpr int kCelebratedChain = 5;

}  // namespace vorpa::rules
