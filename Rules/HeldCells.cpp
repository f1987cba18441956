/*
 * Keeps symbols in place while the reels turn, and plays out a whole chain of respins at once.
 * `holdAndRespin` reads a landing, lets `holdEvery` take its new symbols, and turns the reels on
 * until nothing is gained or no cell is free.
 */
#include "Rules/HeldCells.h"

#include <algorithm>

namespace vorpa::rules {

bool HeldCells::isFull() const {
    return std::ranges::find(_symbols.symbols(), kNoSymbol) == _symbols.symbols().end();
}

std::vector<Cell> HeldCells::holdEvery(const Window& window, SymbolSet symbols) {
    std::vector<Cell> held;
    for (int row = 0; row < window.rows(); ++row) {
        for (int column = 0; column < window.columns(); ++column) {
            const Cell cell{row, column};
            // A cell already held keeps its first symbol, whatever lands beneath it, and is not
            // reported as new.
            if (isHeld(cell) || !symbols.contains(window[cell])) continue;
            hold(cell, window[cell]);
            held.push_back(cell);
        }
    }
    return held;
}

void HeldCells::applyTo(Window& window) const {
    for (int row = 0; row < window.rows(); ++row) {
        for (int column = 0; column < window.columns(); ++column) {
            if (isHeld({row, column})) window[{row, column}] = symbolAt({row, column});
        }
    }
}

void HeldCells::release() {
    *this = HeldCells(_symbols.rows(), _symbols.columns());
}

RespinChain holdAndRespin(const StripSet& strips, Stops stops, int rows, SymbolSet symbols, int advance) {
    RespinChain chain{.held = HeldCells(rows, static_cast<int>(strips.size()))};
    for (;;) {
        chain.window = Window(strips, stops, rows);
        std::vector<Cell> held = chain.held.holdEvery(chain.window, symbols);
        // Worked out before `held` is moved into the step, which would leave it empty. The last
        // landing is recorded too, even if it held nothing.
        const bool goesOn = !held.empty() && !chain.held.isFull();
        chain.steps.push_back({stops, std::move(held)});
        if (!goesOn) break;
        for (int column = 0; column < std::ssize(stops); ++column) {
            stops[column] = wrap(stops[column] + advance, static_cast<int>(strips[column].size()));
        }
    }
    // The window shows the bare landing until here; only the last one gets the held symbols.
    chain.held.applyTo(chain.window);
    return chain;
}

}  // namespace vorpa::rules
