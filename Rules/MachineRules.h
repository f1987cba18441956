#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Rules/Chips.h"
#include "Rules/PayLines.h"

namespace vorpa::rules {

/// An amount counted in the machine's `PayUnit`.
using Pay = std::int64_t;

/// For each symbol, what runs of 0, 1, 2, ... of it pay.
using PayTable = std::vector<std::vector<Pay>>;

inline constexpr int kNormalStrips = 0;
inline constexpr int kFreeSpinStrips = 1;

/// Stands for the factor that the server draws for each spin and sends as "multiply".
inline constexpr int kDrawnMultiplier = -1;

/// A win of this many line bets is a big one.
inline constexpr Pay kBigWinPay = 300;

/// What a machine's pays are counted in.
enum class PayUnit { LineBet, TotalBet };

struct Run;

/// Where scatters count, and when the reels after them are waited for.
struct ScatterRule {
    /// The reels that can hold one, a bit for each from the leftmost.
    unsigned reels = 0b10101;
    /// The one row in which they count; -1 where every row does.
    int onlyRow = -1;
    /// After this many, the later reels that can hold one turn for longer.
    int suspenseAfter = 2;
    /// This many win free spins.
    int forFreeSpins = 3;

    bool canHoldOne(int reel) const { return (reels >> reel & 1) != 0; }
};

/// The ways in which most machines read their lines, which `MachineRules` takes unless a machine has its own.
inline bool isSameNumber(Symbol one, Symbol other) {
    return one == other;
}
inline Symbol paysAsItself(Symbol symbol, Symbols) {
    return symbol;
}
inline Symbol mixesWithNone(Symbol, Symbol) {
    return kNoSymbol;
}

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
    ScatterRule scatterRule{};
    /// Only the first so many lines are read, for the machines that pay their middle row alone; 0 reads them all.
    int readLines = 0;
    PayUnit payUnit = PayUnit::LineBet;
    /// What the machine's line menu may multiply the bet of all lines by.
    std::vector<int> betFactors{1};
    /// The highest bet of a spin; 0 where the line bets alone bound it.
    Chips mostTotalBet = 0;
    /// The pay, in the machine's unit, from which a win of the lines is a big one.
    Pay bigWinPay = kBigWinPay;
    /// Whether free spins can be won within a run of them.
    bool retriggers = true;
    /// Whether a free spin that wins nothing is not counted.
    bool givesBackLosingSpin = false;
    /// For machines where different numbers are one symbol on a line.
    bool (*isSame)(Symbol, Symbol) = isSameNumber;
    /// For machines where a run may pay by another row than its symbol's.
    Symbol (*paysAs)(Symbol, Symbols run) = paysAsItself;
    /// For machines where a run led by a symbol goes on through another and then pays by a row of their own: that row,
    /// or `kNoSymbol` where the two do not mix. Runs led by wilds never mix.
    Symbol (*mixedRow)(Symbol lead, Symbol other) = mixesWithNone;
    /// For machines whose lines are read by a rule of their own, factors included, in place of the two readings that
    /// `bestRun` takes the better of; null for those.
    Run (*readLine)(const MachineRules&, Symbols line, int drawnMultiplier) = nullptr;

    int columns() const { return static_cast<int>(strips.front().size()); }
    int lineCount() const { return static_cast<int>(lines.size()); }
    int linesRead() const { return readLines > 0 ? std::min(readLines, lineCount()) : lineCount(); }
    /// Whether a line is read as most machines read theirs, with none of the rules above of the machine's own.
    bool readsLinesPlainly() const {
        return !readLine && isSame == isSameNumber && paysAs == paysAsItself && mixedRow == mixesWithNone;
    }
    /// 0 for a symbol or a length that the table does not know.
    Pay pay(Symbol symbol, int length) const;
    /// 0 for a symbol that does not multiply.
    int multiplierOf(Symbol symbol, int drawnMultiplier) const;
    /// The pay that gives the bet back.
    Pay betPay() const { return payUnit == PayUnit::TotalBet ? 1 : lineCount(); }
    /// What one pay is worth in chips at a bet of `totalBet`.
    Chips unitOf(Chips totalBet) const { return payUnit == PayUnit::TotalBet ? totalBet : totalBet / lineCount(); }
};

/// A bet that a machine takes, taken apart.
struct Bet {
    Chips lineBet = 0;
    int factor = 1;
};

/// Whether a total is a line bet on offer times the lines and one of the machine's factors, within its highest.
std::optional<Bet> readBet(const MachineRules& rules, Chips totalBet);

/// The scatters that count in `window`.
int countScatters(const MachineRules& rules, const Window& window);

}  // namespace vorpa::rules
