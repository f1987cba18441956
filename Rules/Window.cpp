/*
 * Fills a window either from reel strips and their stops or from rows written out by hand, and
 * counts symbols in it.
 */
#include "Rules/Window.h"

#include <algorithm>

namespace vorpa::rules {

Window::Window(int rows, int columns) : _rows(rows), _columns(columns), _symbols(rows * columns, kNoSymbol) {}

Window::Window(const StripSet& strips, const Stops& stops, int rows) : Window(rows, static_cast<int>(strips.size())) {
    for (int column = 0; column < _columns; ++column) {
        const Strip& strip = strips[column];
        // With a strip of 5 cells, stop 4 and three rows, the reel shows cells 4, 0 and 1.
        for (int row = 0; row < _rows; ++row) {
            (*this)[{row, column}] = strip[wrap(stops[column] + row, static_cast<int>(strip.size()))];
        }
    }
}

Window Window::fromRows(std::initializer_list<std::initializer_list<Symbol>> rows) {
    // The first row sets the width, so there must be one, and no other may be longer.
    Window window(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int row = window.rows();
    for (const auto& symbols : rows) {
        // Rows come top first: three of them get the indexes 2, 1, 0.
        Cell cell{--row, 0};
        for (const Symbol symbol : symbols) {
            window[cell] = symbol;
            ++cell.column;
        }
    }
    return window;
}

int Window::count(SymbolSet wanted) const {
    return static_cast<int>(std::ranges::count_if(_symbols, [=](Symbol symbol) { return wanted.contains(symbol); }));
}

}  // namespace vorpa::rules
