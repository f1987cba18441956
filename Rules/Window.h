#pragma once

#include <initializer_list>
#include <vector>

#include "Rules/Symbols.h"

namespace vorpa::rules {

/// A place in the window. Row 0 is the lowest visible row, column 0 the leftmost reel.
struct Cell {
    int row = 0;
    int column = 0;

    bool operator==(const Cell&) const = default;
};

/// One reel's symbols, used as a ring.
using Strip = std::vector<Symbol>;
/// A strip for each reel.
using StripSet = std::vector<Strip>;
/// For each reel, the cell of its strip that stands in the lowest row.
using Stops = std::vector<int>;

/// Brings any index into a ring of `length` cells.
constexpr int wrap(int index, int length) {
    return (index % length + length) % length;
}

/// The symbols that standing reels show.
class Window {
public:
    Window() = default;
    Window(int rows, int columns);
    /// What `strips` show at `stops`: stop t has the cells t, t + 1, ... from the bottom up.
    Window(const StripSet& strips, const Stops& stops, int rows);
    /// The rows as a player reads them, the top one first.
    static Window fromRows(std::initializer_list<std::initializer_list<Symbol>> rows);

    int rows() const { return _rows; }
    int columns() const { return _columns; }
    Symbol operator[](Cell cell) const { return _symbols[cell.column * _rows + cell.row]; }
    Symbol& operator[](Cell cell) { return _symbols[cell.column * _rows + cell.row]; }
    /// One reel, from the bottom up.
    Symbols column(int column) const { return Symbols{_symbols}.subspan(column * _rows, _rows); }
    /// Every symbol, reel after reel.
    std::span<Symbol> symbols() { return _symbols; }
    Symbols symbols() const { return _symbols; }
    int count(SymbolSet wanted) const;

    bool operator==(const Window&) const = default;

private:
    int _rows = 0;
    int _columns = 0;
    std::vector<Symbol> _symbols;
};

}  // namespace vorpa::rules
