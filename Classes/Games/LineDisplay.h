#pragma once

#include <functional>
#include <span>
#include <vector>

#include "Classes/Games/MachineDescription.h"
#include "Classes/Games/Reels.h"
#include "Rules/LineEvaluation.h"

namespace vorpa {

class BaseLineDrawer;

/// The lines that the last spin won, and how they are shown: all at once, or each in turn with its symbols lit.
class LineDisplay {
public:
    LineDisplay(const rules::MachineRules& rules, Reels& reels, BaseLineDrawer& drawer, LineChain chain = {})
        : _rules(rules), _reels(reels), _drawer(drawer), _chain(std::move(chain)) {}

    /// Takes the lines of a result, and marks the icons of their runs.
    void mark(rules::Evaluation evaluation, int drawnMultiplier);
    const rules::Evaluation& evaluation() const { return _evaluation; }
    /// Whether a multiplying wild is in one of the runs.
    bool hasMultiplier() const { return _hasMultiplier; }

    void drawAll(bool superFast);
    /// Shows one line after another, each for `period`, until `clear`: the line drawn unless `isDrawn` is false, and
    /// its run lit unless `lights` is false. The symbols of `undimmed` keep their look all the while.
    void cycle(bool superFast, rules::SymbolSet undimmed, Seconds period, bool isDrawn = true, bool lights = true);
    void clear();

    /// Comes as the cycle shows each line, with the cells that it lit (those of its run, or of its chain where the
    /// machine's lines light one; the run where the cycle lights nothing), for a machine that lays more over them.
    std::function<void(std::span<const rules::Cell> lit)> onLineShown;

private:
    std::span<const rules::Cell> runOf(const rules::LineResult& win) const;
    /// The run and the cells that it goes on through, by `LineChain::runsOnThrough`.
    std::span<const rules::Cell> litRunOf(const rules::LineResult& win) const;
    void showNextLine(bool superFast, rules::SymbolSet undimmed, bool isDrawn, bool lights);
    /// These two give the cells that they lit.
    std::vector<rules::Cell> lightRun(const rules::LineResult& win, bool superFast);
    std::vector<rules::Cell> lightChain(const rules::LineResult& win, bool superFast);
    /// Whether `symbol` goes on with a line of `lineSymbol`, the first of its symbols that is not a wild.
    bool chainsOn(rules::Symbol symbol, rules::Symbol lineSymbol) const;

    const rules::MachineRules& _rules;
    Reels& _reels;
    BaseLineDrawer& _drawer;
    LineChain _chain;
    rules::Evaluation _evaluation;
    bool _hasMultiplier = false;
    std::size_t _payLineCursor = 0;
};

}  // namespace vorpa
