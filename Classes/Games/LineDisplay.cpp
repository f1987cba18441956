/*
 * Keeps the evaluation of a spin's winning lines and shows it on the reels. `mark` comes first: it
 * stores the evaluation and sets `isHit` on the icons, which the lighting of chains and extended
 * runs later reads. `cycle` then has the drawer's timer call `showNextLine`, which dims the
 * visible icons and shows the win that `_payLineCursor` picks. `clear` ends the cycle and forgets
 * the lines, but leaves the marks on the icons as they are.
 */
#include "Classes/Games/LineDisplay.h"

#include <algorithm>

#include "Classes/Games/BaseLineDrawer.h"

namespace vorpa {
namespace {

constexpr std::string_view kCycleTimer = "showPayLine";
constexpr Seconds kFirstLineDelay = 0.01;

}  // namespace

void LineDisplay::mark(rules::Evaluation evaluation, int drawnMultiplier) {
    _evaluation = std::move(evaluation);
    _hasMultiplier = false;
    for (const rules::LineResult& win : _evaluation.wins) {
        for (const rules::Cell cell : runOf(win)) {
            BaseIcon& icon = _reels.at(cell);
            icon.isHit = true;
            if (!_rules.multipliers.contains(icon.value)) continue;
            icon.multiply = _rules.multiplierOf(icon.value, drawnMultiplier);
            // A factor of 0, as a machine draws outside its free spins, multiplies nothing.
            _hasMultiplier = _hasMultiplier || icon.multiply > 0;
        }
    }
}

void LineDisplay::drawAll(bool superFast) {
    for (const rules::LineResult& win : _evaluation.wins) {
        _drawer.drawLine(win.line, superFast);
    }
}

void LineDisplay::cycle(bool superFast, rules::SymbolSet undimmed, Seconds period, bool isDrawn, bool lights) {
    const auto showNext = [=, this] { showNextLine(superFast, undimmed, isDrawn, lights); };
    // Both timers bear one name, so that `clear` ends the cycle with one call, whichever of them
    // is pending. The arguments are captured by value, since they are gone by the time a timer
    // fires.
    _drawer.after(kCycleTimer, kFirstLineDelay, [=, this] {
        showNext();
        _drawer.every(kCycleTimer, period, showNext);
    });
}

void LineDisplay::clear() {
    _drawer.cancelTimer(kCycleTimer);
    _drawer.hideAllLines();
    _evaluation = {};
    _hasMultiplier = false;
    _payLineCursor = 0;
}

std::span<const rules::Cell> LineDisplay::runOf(const rules::LineResult& win) const {
    return std::span{_rules.lines[win.line]}.first(win.run.length);
}

std::span<const rules::Cell> LineDisplay::litRunOf(const rules::LineResult& win) const {
    if (_chain.runsOnThrough.empty()) return runOf(win);
    const std::vector<rules::Cell>& line = _rules.lines[win.line];
    const rules::Symbol lineSymbol = _reels.at(line.front()).value;
    const auto goesOn = [&](const BaseIcon& icon) {
        return icon.isHit && (icon.value == lineSymbol || _chain.runsOnThrough.contains(icon.value));
    };
    // A run of 3 grows to 5 where the fourth cell holds a winner of `runsOnThrough` and the fifth
    // a winner with the first cell's symbol; the first cell that fails ends it.
    std::size_t length = win.run.length;
    while (length < line.size() && goesOn(_reels.at(line[length]))) {
        ++length;
    }
    return std::span{line}.first(length);
}

void LineDisplay::showNextLine(bool superFast, rules::SymbolSet undimmed, bool isDrawn, bool lights) {
    for (BaseIcon* icon : _reels.visibleIcons()) {
        if (!undimmed.contains(icon->value)) icon->setNoHitColor();
    }
    _drawer.hideAllLines();
    if (_evaluation.wins.empty()) return;

    // The cursor only grows and the remainder wraps it: three wins show as 0, 1, 2, 0. The check
    // for no wins above keeps the remainder from dividing by zero.
    const rules::LineResult& win = _evaluation.wins[_payLineCursor++ % _evaluation.wins.size()];
    if (isDrawn) _drawer.drawLine(win.line, superFast);
    if (!lights) {
        if (onLineShown) onLineShown(runOf(win));
        return;
    }
    const std::vector<rules::Cell> lit = _chain.isOn ? lightChain(win, superFast) : lightRun(win, superFast);
    // The span views a local vector, so a listener that needs the cells later must copy them.
    if (onLineShown) onLineShown(lit);
}

std::vector<rules::Cell> LineDisplay::lightRun(const rules::LineResult& win, bool superFast) {
    const std::span<const rules::Cell> run = litRunOf(win);
    for (const rules::Cell cell : run) {
        superFast ? _reels.at(cell).setDefaultColor() : _reels.at(cell).setHitColor();
    }
    return {run.begin(), run.end()};
}

std::vector<rules::Cell> LineDisplay::lightChain(const rules::LineResult& win, bool superFast) {
    const std::vector<rules::Cell>& line = _rules.lines[win.line];
    // Opacity tells whether the cell before was lit: a lit symbol has gone blank (0), or has kept
    // its picture (255) at super-fast pace where the chain says so. The walk must go from left to
    // right, as each step reads what the last one left.
    const int litOpacity = superFast && _chain.isLitOpaqueWhenSuperFast ? 255 : 0;
    const auto isLit = [litOpacity](const BaseIcon& icon) { return icon.opacity() == litOpacity; };
    const auto restoreUpTo = [&](std::size_t last) {
        for (std::size_t column = 0; column <= last; ++column) {
            _reels.at(line[column]).setOpacity(255);
        }
    };
    std::vector<rules::Cell> lit;
    rules::Symbol lineSymbol = rules::kNoSymbol;
    for (std::size_t column = 0; column < line.size(); ++column) {
        BaseIcon& icon = _reels.at(line[column]);
        if (!icon.isHit) continue;
        const bool isWild = _rules.wilds.contains(icon.value);
        // An animating first symbol is left as it plays.
        const bool startsLit = column == 0 && icon.opacity() != 0;
        // With this and `startsLit`, `column - 1` below is never reached for column 0.
        if (column == 0 && !startsLit) continue;
        if (lineSymbol == rules::kNoSymbol && !isWild) lineSymbol = icon.value;
        if (startsLit || (isLit(_reels.at(line[column - 1])) && chainsOn(icon.value, lineSymbol))) {
            superFast ? icon.setHitColorAtSuperFastMode() : icon.setHitColor();
            lit.push_back(line[column]);
        }
        if (column + 1 == line.size()) {
            // A chain to the last reel would leave its symbols blank at super-fast pace.
            if (_chain.restoresAtLastReel || superFast) restoreUpTo(column);
        } else if (column > 0 && superFast && !_reels.at(line[column + 1]).isHit) {
            restoreUpTo(column);
        }
    }
    return lit;
}

bool LineDisplay::chainsOn(rules::Symbol symbol, rules::Symbol lineSymbol) const {
    if (_rules.wilds.contains(symbol) || symbol == lineSymbol) return true;
    // With a mix of 3 and 4, a 4 goes on with a line of 3, but a 5 does not.
    return std::ranges::any_of(
        _chain.mixes, [&](const rules::SymbolSet& mix) { return mix.contains(symbol) && mix.contains(lineSymbol); });
}

}  // namespace vorpa
