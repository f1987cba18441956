#pragma once

#include <array>

#include "Rules/CountJackpots.h"
#include "Rules/PayLines.h"

namespace vorpa::rules {

/// The forty lines of the three-by-three grids, three cells each, as {row, column} with row 0 at the bottom: across
/// the rows, down the columns, the diagonals, and from the top row to the bottom one through varying columns.
// clang-format off
inline const PayLines kGridLines{
    {{2, 0}, {2, 1}, {2, 2}}, {{1, 0}, {1, 1}, {1, 2}}, {{0, 0}, {0, 1}, {0, 2}}, {{2, 0}, {2, 1}, {1, 2}},
    {{2, 0}, {2, 1}, {0, 2}}, {{2, 0}, {1, 1}, {1, 2}}, {{2, 0}, {0, 1}, {0, 2}}, {{1, 0}, {2, 1}, {2, 2}},
    {{1, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {2, 2}}, {{1, 0}, {1, 1}, {0, 2}}, {{0, 0}, {2, 1}, {2, 2}},
    {{0, 0}, {1, 1}, {1, 2}}, {{0, 0}, {0, 1}, {2, 2}}, {{0, 0}, {0, 1}, {1, 2}}, {{2, 0}, {1, 1}, {2, 2}},
    {{1, 0}, {0, 1}, {1, 2}}, {{0, 0}, {1, 1}, {0, 2}}, {{1, 0}, {2, 1}, {1, 2}}, {{2, 0}, {1, 0}, {0, 0}},
    {{2, 1}, {1, 1}, {0, 1}}, {{2, 2}, {1, 2}, {0, 2}}, {{2, 0}, {1, 1}, {0, 2}}, {{0, 0}, {1, 1}, {2, 2}},
    {{2, 0}, {1, 0}, {0, 1}}, {{2, 0}, {1, 0}, {0, 2}}, {{2, 0}, {1, 1}, {0, 1}}, {{2, 0}, {1, 2}, {0, 2}},
    {{2, 1}, {1, 1}, {0, 0}}, {{2, 1}, {1, 1}, {0, 2}}, {{2, 1}, {1, 0}, {0, 0}}, {{2, 1}, {1, 2}, {0, 2}},
    {{2, 2}, {1, 2}, {0, 0}}, {{2, 2}, {1, 2}, {0, 1}}, {{2, 2}, {1, 0}, {0, 0}}, {{2, 2}, {1, 1}, {0, 1}},
    {{2, 0}, {1, 1}, {0, 0}}, {{2, 1}, {1, 2}, {0, 1}}, {{2, 2}, {1, 1}, {0, 2}}, {{2, 1}, {1, 0}, {0, 1}},
};
// clang-format on

inline constexpr int kGridLineCount = 40;

/// The jackpots of a grid by how many of its jackpot symbols are in view, four to nine: line bets by count, in the
/// order of the counts, beside the same shares of the shared pool for both grids.
inline CountJackpots gridJackpots(const std::array<double, 6>& lineBetMultiples) {
    constexpr std::array<double, 6> kPoolShares{0.002, 0.003, 0.015, 0.05, 0.13, 0.8};
    CountJackpots jackpots{.betDivisor = kGridLineCount};
    for (std::size_t index = 0; index < kPoolShares.size(); ++index) {
        jackpots.jackpots.push_back({static_cast<int>(index) + 4, lineBetMultiples[index], kPoolShares[index]});
    }
    return jackpots;
}

}  // namespace vorpa::rules
