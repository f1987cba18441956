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

/// `extend` for rules that read lines plainly, without calling through them: most lines of most windows pay nothing,
/// and a spin's draw reads many windows.
Run extendPlainly(const MachineRules& rules, Symbols line, Symbol symbol, int length) {
    while (length < std::ssize(line) && (line[length] == symbol || rules.wilds.contains(line[length])))
        ++length;
    return {symbol, length, rules.pay(symbol, length)};
}

/// The first symbol that differs from the leading wild becomes the run's, even if it is another kind of wild.
Run wildLedRun(const MachineRules& rules, Symbols line, bool isPlain) {
    if (!rules.wilds.contains(line.front())) return {};
    const auto other = std::ranges::find_if(line, [&](Symbol symbol) { return !rules.isSame(symbol, line.front()); });
    if (other == line.end()) return {};
    const int length = static_cast<int>(other - line.begin());
    return isPlain ? extendPlainly(rules, line, *other, length) : extend(rules, line, *other, length);
}

/// A line whose first two symbols neither match nor hold a wild, and whose first symbol pays nothing alone, pays
/// nothing where lines are read plainly: most lines of most windows, told without reading them whole.
bool isPlainlyLost(const MachineRules& rules, const Window& window, const PayLine& line) {
    if (line.size() < 2) return false;
    const Symbol first = window[line[0]];
    const Symbol second = window[line[1]];
    return first != second && !rules.wilds.contains(first) && !rules.wilds.contains(second) && rules.pay(first, 1) == 0;
}

}  // namespace

Run bestRun(const MachineRules& rules, Symbols line, int drawnMultiplier) {
    if (rules.readLine) return rules.readLine(rules, line, drawnMultiplier);
    const bool isPlain = rules.readsLinesPlainly();
    const Run wildLed = wildLedRun(rules, line, isPlain);
    const Run plain =
        isPlain ? extendPlainly(rules, line, line.front(), 1) : extend(rules, line, line.front(), 1, true);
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
    const bool isPlain = rules.readsLinesPlainly();
    for (int line = 0; line < rules.linesRead(); ++line) {
        if (isPlain && isPlainlyLost(rules, window, rules.lines[line])) continue;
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
