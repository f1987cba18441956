#include "Rules/Machines/DuduDodaVavo.h"

#include <algorithm>
#include <array>

namespace vorpa::rules {
namespace {

/// The factor of each step from the first; every step after the last is multiplied like it.
constexpr std::array kMultipliers{1, 2, 2, 2, 3, 3, 5, 5, 5, 10};

/// A step's grid, with each column's gems and where its strip goes on.
struct Grid {
    const MachineRules& rules;
    std::vector<std::vector<Symbol>> columns;
    std::vector<int> next;

    /// Gems fall into the gaps and new ones drop in from the strips, each column up to the window's rows.
    std::vector<std::vector<Symbol>> refill() {
        std::vector<std::vector<Symbol>> drops(columns.size());
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const Strip& strip = rules.strips[kNormalStrips][column];
            while (std::ssize(columns[column]) < rules.rows) {
                const Symbol symbol = strip[next[column]];
                next[column] = wrap(next[column] + 1, static_cast<int>(strip.size()));
                columns[column].push_back(symbol);
                drops[column].push_back(symbol);
            }
        }
        return drops;
    }

    Window window() const {
        Window window(rules.rows, static_cast<int>(columns.size()));
        for (int column = 0; column < window.columns(); ++column) {
            for (int row = 0; row < window.rows(); ++row) {
                window[{row, column}] = columns[column][row];
            }
        }
        return window;
    }

    /// Takes out the gems of the cells, which are sorted from the top down within each column.
    void clear(const std::vector<Cell>& cells) {
        for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
            columns[cell->column].erase(columns[cell->column].begin() + cell->row);
        }
    }
};

/// The cells of every winning run, each once, column by column from the bottom up.
std::vector<Cell> winningCells(const MachineRules& rules, const Evaluation& lines) {
    std::vector<Cell> cells;
    for (const LineResult& win : lines.wins) {
        const PayLine& line = rules.lines[win.line];
        cells.insert(cells.end(), line.begin(), line.begin() + win.run.length);
    }
    std::ranges::sort(cells, {}, [](Cell cell) { return std::pair(cell.column, cell.row); });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

}  // namespace

int cascadeMultiplier(int step) {
    return kMultipliers[std::clamp<std::size_t>(step, 1, kMultipliers.size()) - 1];
}

Cascade cascade(const MachineRules& rules, const Stops& stops) {
    Grid grid{rules, std::vector<std::vector<Symbol>>(rules.columns()), {}};
    for (int column = 0; column < rules.columns(); ++column) {
        const int length = static_cast<int>(rules.strips[kNormalStrips][column].size());
        grid.next.push_back(wrap(column < std::ssize(stops) ? stops[column] : 0, length));
    }
    grid.refill();

    Cascade chain;
    for (;;) {
        const Window window = grid.window();
        Evaluation lines = evaluate(rules, window);
        if (lines.total <= 0) {
            chain.last = window;
            return chain;
        }
        CascadeStep& step = chain.steps.emplace_back();
        step.multiplier = cascadeMultiplier(static_cast<int>(chain.steps.size()));
        step.pay = lines.total * step.multiplier;
        step.cleared = winningCells(rules, lines);
        chain.total += step.pay;
        chain.fiveOfAKind = betterFiveOfAKind(chain.fiveOfAKind, lines.fiveOfAKind);
        grid.clear(step.cleared);
        step.drops = grid.refill();
        step.window = window;
        step.lines = std::move(lines);
    }
}

}  // namespace vorpa::rules
