#include "Classes/Games/LineDisplay.h"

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

void LineDisplay::cycle(bool superFast, rules::SymbolSet undimmed, Seconds period, bool isDrawn) {
    const auto showNext = [=, this] { showNextLine(superFast, undimmed, isDrawn); };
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

void LineDisplay::showNextLine(bool superFast, rules::SymbolSet undimmed, bool isDrawn) {
    for (BaseIcon* icon : _reels.visibleIcons()) {
        if (!undimmed.contains(icon->value)) icon->setNoHitColor();
    }
    _drawer.hideAllLines();
    if (_evaluation.wins.empty()) return;

    const rules::LineResult& win = _evaluation.wins[_payLineCursor++ % _evaluation.wins.size()];
    if (isDrawn) _drawer.drawLine(win.line, superFast);
    for (const rules::Cell cell : runOf(win)) {
        superFast ? _reels.at(cell).setDefaultColor() : _reels.at(cell).setHitColor();
    }
    if (onLineShown) onLineShown(runOf(win));
}

}  // namespace vorpa
