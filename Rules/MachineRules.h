#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Rules/PayLines.h"

namespace vorpa::rules {

/// An amount counted in line bets.
using Pay = std::int64_t;

/// For each symbol, what runs of 0, 1, 2, ... of it pay.
using PayTable = std::vector<std::vector<Pay>>;

inline constexpr int kNormalStrips = 0;
inline constexpr int kFreeSpinStrips = 1;

/// Stands for the factor that the server draws for each spin and sends as "multiply".
inline constexpr int kDrawnMultiplier = -1;

/// A win of this many line bets is a big one.
inline constexpr Pay kBigWinPay = 300;

/// What the client and the server agree on about one machine.
struct MachineRules {
    int rows = 3;
    /// By `kNormalStrips`, `kFreeSpinStrips` and whatever further sets the machine has.
    std::vector<StripSet> strips{};
    PayLines lines{};
    PayTable pays{};
    SymbolSet wilds{};
    SymbolSet scatters{};
    /// The wilds that multiply a run they are part of, each with its factor. The factors in one run add up.
    std::map<Symbol, int> multipliers{};
    /// Whether free spins can be won within a run of them.
    bool retriggers = true;
    /// Whether a free spin that wins nothing is not counted.
    bool givesBackLosingSpin = false;
    /// For machines where different numbers are one symbol on a line.
    bool (*isSame)(Symbol, Symbol) = [](Symbol one, Symbol other) { return one == other; };
    /// For machines where a run may pay by another row than its symbol's.
    Symbol (*paysAs)(Symbol, Symbols run) = [](Symbol symbol, Symbols) { return symbol; };

    int columns() const { return static_cast<int>(strips.front().size()); }
    int lineCount() const { return static_cast<int>(lines.size()); }
    /// 0 for a symbol or a length that the table does not know.
    Pay pay(Symbol symbol, int length) const;
    /// 0 for a symbol that does not multiply.
    int multiplierOf(Symbol symbol, int drawnMultiplier) const;
};

}  // namespace vorpa::rules
