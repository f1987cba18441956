#pragma once

#include <vector>

#include "Rules/Window.h"

namespace vorpa::rules {

/// Cells of the window that keep a symbol while the reels beneath them turn: through a chain of respins, or from one
/// spin to the next.
class HeldCells {
public:
    HeldCells() = default;
    HeldCells(int rows, int columns) : _symbols(rows, columns) {}

    bool isHeld(Cell cell) const { return _symbols[cell] != kNoSymbol; }
    /// `kNoSymbol` for a cell that is free.
    Symbol symbolAt(Cell cell) const { return _symbols[cell]; }
    bool isFull() const;

    void hold(Cell cell, Symbol symbol) { _symbols[cell] = symbol; }
    /// Holds each free cell of `window` that shows one of `symbols`, and returns them, row by row from the bottom.
    std::vector<Cell> holdEvery(const Window& window, SymbolSet symbols);
    /// Puts the held symbols into their cells of `window`.
    void applyTo(Window& window) const;
    void release();

private:
    /// `kNoSymbol` in the free cells.
    Window _symbols;
};

/// Where the reels of one step of a chain stand, and the cells that the step held anew.
struct RespinStep {
    Stops stops;
    std::vector<Cell> held;
};

/// A spin whose landings hold symbols, respun while they hold more.
struct RespinChain {
    /// The first is the spin's own landing.
    std::vector<RespinStep> steps;
    HeldCells held;
    /// The last landing with the held symbols in their cells: what the lines count.
    Window window;
};

/// Holds each of `symbols` that lands, and turns every reel `advance` cells further on its strip, as long as a landing
/// holds a new cell and a cell is free. Each landing after the first adds one, so a chain has at most a step a cell.
RespinChain holdAndRespin(const StripSet& strips, Stops stops, int rows, SymbolSet symbols, int advance);

}  // namespace vorpa::rules
