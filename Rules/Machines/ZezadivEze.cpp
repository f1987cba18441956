/*
 * Tells whether a reel shows nothing but its own letter, and turns the three cells of a numbered
 * pattern wild. The range of the number is checked in the lookup alone, which the change to the
 * window goes through.
 */
#include "Rules/Machines/ZezadivEze.h"

#include <algorithm>

namespace vorpa::rules {
namespace {

// clang-format off
/// By number, each cell as its row and its reel.
constexpr std::array<WildPattern, kWildPatternCount> kWildPatterns{{
    {{{0, 0}, {1, 0}, {2, 0}}}, {{{2, 1}, {1, 2}, {0, 3}}}, {{{0, 0}, {1, 1}, {2, 2}}}, {{{1, 1}, {2, 2}, {1, 3}}},
    {{{0, 1}, {1, 2}, {0, 3}}}, {{{1, 1}, {2, 2}, {0, 2}}}, {{{0, 0}, {1, 2}, {2, 4}}}, {{{0, 0}, {1, 1}, {0, 2}}},
    {{{0, 1}, {1, 1}, {2, 1}}}, {{{0, 2}, {1, 2}, {2, 2}}}, {{{0, 1}, {1, 2}, {2, 3}}}, {{{2, 0}, {1, 1}, {2, 2}}},
    {{{2, 0}, {1, 1}, {0, 2}}}, {{{1, 0}, {2, 1}, {1, 2}}}, {{{0, 1}, {2, 1}, {1, 2}}}, {{{2, 0}, {0, 1}, {1, 4}}},
    {{{2, 0}, {1, 1}, {2, 3}}}, {{{0, 0}, {0, 2}, {2, 3}}}, {{{1, 1}, {2, 3}, {0, 4}}}, {{{0, 1}, {1, 1}, {2, 2}}},
}};
// clang-format on

}  // namespace

bool isFullOfItsLetter(const Window& window, int column) {
    // Reel 0 needs symbol 6 and reel 4 needs 10. A wild does not stand in for the letter.
    return std::ranges::all_of(window.column(column), [&](Symbol symbol) { return symbol == kFirstLetter + column; });
}

const WildPattern* wildPattern(int number) {
    return number >= 0 && number < kWildPatternCount ? &kWildPatterns[number] : nullptr;
}

void applyWildPattern(Window& window, int number) {
    if (const WildPattern* pattern = wildPattern(number)) {
        for (const Cell cell : *pattern) {
            // Symbol 0 is this machine's wild. It overwrites the window in place, so a letter it
            // covers no longer counts towards a full reel.
            window[cell] = 0;
        }
    }
}

}  // namespace vorpa::rules
