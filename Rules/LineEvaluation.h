#pragma once

#include <vector>

#include "Rules/MachineRules.h"

namespace vorpa::rules {

/// The cells at the start of a line that pay together.
struct Run {
    Symbol symbol = kNoSymbol;
    int length = 0;
    Pay pay = 0;

    bool operator==(const Run&) const = default;
};

/// The better of a line's two readings: its leading wilds standing for the first other symbol, and its first symbol
/// with wilds standing for that. A tie goes to the second. The factors of multiplying wilds are applied afterwards.
/// A line that pays nothing gives the empty run. A machine with a reading of its own (`readLine`) has it instead.
Run bestRun(const MachineRules& rules, Symbols line, int drawnMultiplier = 0);

/// One line of a window.
struct LineResult {
    int line = 0;
    Run run;
    /// The symbol in every cell of the line, wilds standing for nothing else; it need not pay.
    Symbol filledWith = kNoSymbol;
};

LineResult evaluateLine(const MachineRules& rules, const Window& window, int line, int drawnMultiplier = 0);

/// All lines of a window.
struct Evaluation {
    std::vector<LineResult> wins;  ///< in the order of their lines
    Pay total = 0;
    Symbol fiveOfAKind = kNoSymbol;  ///< the lowest symbol that fills a line
};

Evaluation evaluate(const MachineRules& rules, const Window& window, int drawnMultiplier = 0);

/// Whether `symbol` stands in one of the runs that pay.
bool winsWith(const MachineRules& rules, const Window& window, const Evaluation& evaluation, Symbol symbol);

/// Whether each reel shows one of the machine's wilds, for the machines that celebrate it.
bool hasWildOnEveryReel(const MachineRules& rules, const Window& window);

/// The lower of two symbols that fill a line, either of which may be `kNoSymbol`.
constexpr Symbol betterFiveOfAKind(Symbol one, Symbol other) {
    return one == kNoSymbol || (other != kNoSymbol && other < one) ? other : one;
}

}  // namespace vorpa::rules
