#include "Rules/LineEvaluation.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vorpa::rules {
namespace {

/// More cells than any cabinet has room for across; it lets a line be gathered without allocating.
constexpr std::size_t kLongestLine = 16;
/// A line of fewer cells is never filled with five of a kind.
constexpr std::size_t kFiveOfAKind = 5;

/// The run of `symbol` that has taken the first `length` cells and goes on through that symbol and wilds, and where
/// `mixes`, through the symbols that mix with it.
Run extend(const MachineRules& rules, Symbols line, Symbol symbol, int length, bool mixes = false) {
    Symbol mixedRow = kNoSymbol;
    for (; length < std::ssize(line); ++length) {
        const Symbol next = line[length];
        if (rules.isSame(next, symbol) || rules.wilds.contains(next)) continue;
        const Symbol row = mixes ? rules.mixedRow(symbol, next) : kNoSymbol;
        if (row == kNoSymbol) break;
        mixedRow = row;
    }
    symbol = mixedRow != kNoSymbol ? mixedRow : rules.paysAs(symbol, line.first(length));
    return {symbol, length, rules.pay(symbol, length)};
}

/// The first symbol that differs from the leading wild becomes the run's, even if it is another kind of wild.
Run wildLedRun(const MachineRules& rules, Symbols line) {
    if (!rules.wilds.contains(line.front())) return {};
    const auto other = std::ranges::find_if(line, [&](Symbol symbol) { return !rules.isSame(symbol, line.front()); });
    return other == line.end() ? Run{} : extend(rules, line, *other, static_cast<int>(other - line.begin()));
}

}  // namespace

Run bestRun(const MachineRules& rules, Symbols line, int drawnMultiplier) {
    if (rules.readLine) return rules.readLine(rules, line, drawnMultiplier);
    const Run wildLed = wildLedRun(rules, line);
    const Run plain = extend(rules, line, line.front(), 1, true);
    Run best = plain.pay < wildLed.pay ? wildLed : plain;
    if (best.pay == 0) return {};

    Pay factor = 0;
    for (const Symbol symbol : line.first(best.length)) {
        factor += rules.multiplierOf(symbol, drawnMultiplier);
    }
    best.pay *= std::max<Pay>(factor, 1);
    return best;
}

LineResult evaluateLine(const MachineRules& rules, const Window& window, int line, int drawnMultiplier) {
    std::array<Symbol, kLongestLine> gathered{};
    std::size_t length = 0;
    for (const Cell cell : rules.lines[line]) {
        gathered.at(length++) = window[cell];
    }
    const Symbols symbols{gathered.data(), length};
    const bool isFilled = length >= kFiveOfAKind && std::ranges::count(symbols, symbols.front()) == std::ssize(symbols);
    return {line, bestRun(rules, symbols, drawnMultiplier), isFilled ? symbols.front() : kNoSymbol};
}

Evaluation evaluate(const MachineRules& rules, const Window& window, int drawnMultiplier) {
    Evaluation evaluation;
    for (int line = 0; line < rules.linesRead(); ++line) {
        const LineResult result = evaluateLine(rules, window, line, drawnMultiplier);
        evaluation.fiveOfAKind = betterFiveOfAKind(evaluation.fiveOfAKind, result.filledWith);
        evaluation.total += result.run.pay;
        if (result.run.pay > 0) evaluation.wins.push_back(result);
    }
    return evaluation;
}

bool winsWith(const MachineRules& rules, const Window& window, const Evaluation& evaluation, Symbol symbol) {
    return std::ranges::any_of(evaluation.wins, [&](const LineResult& win) {
        const auto run = std::span{rules.lines[win.line]}.first(win.run.length);
        return std::ranges::any_of(run, [&](Cell cell) { return window[cell] == symbol; });
    });
}

bool hasWildOnEveryReel(const MachineRules& rules, const Window& window) {
    const auto isWild = [&](Symbol symbol) { return rules.wilds.contains(symbol); };
    for (int column = 0; column < window.columns(); ++column) {
        if (std::ranges::none_of(window.column(column), isWild)) return false;
    }
    return true;
}

}  // namespace vorpa::rules
