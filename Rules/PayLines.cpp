/*
 * Builds pay lines from lists of rows, turning each position in a list into a reel. The shared
 * table of forty lines is built whole, then cut to the length asked for.
 */
#include "Rules/PayLines.h"

namespace vorpa::rules {

PayLines linesThroughRows(std::initializer_list<std::initializer_list<int>> lines) {
    PayLines result;
    for (const auto& rows : lines) {
        PayLine& line = result.emplace_back();
        for (const int row : rows) {
            // The size before the push is the reel's index, so rows 2, 1, 0 become cells {2, 0},
            // {1, 1}, {0, 2}.
            line.push_back({row, static_cast<int>(line.size())});
        }
    }
    return result;
}

PayLines fiveReelLines(int count) {
    // clang-format off
    PayLines lines = linesThroughRows({
        {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 1, 2, 2}, {1, 1, 2, 1, 1},
        {1, 1, 0, 1, 1}, {0, 0, 1, 0, 0}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0}, {2, 1, 2, 1, 2},
        {1, 2, 1, 2, 1}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}, {2, 0, 2, 0, 2}, {0, 2, 0, 2, 0},
        {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 1, 1, 1, 2},
        {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {0, 1, 1, 1, 0}, {1, 2, 0, 2, 1}, {1, 0, 2, 0, 1},
        {2, 0, 0, 0, 2}, {0, 2, 2, 2, 0}, {2, 1, 0, 0, 0}, {0, 1, 2, 2, 2}, {2, 2, 2, 1, 0},
        {0, 0, 0, 1, 2}, {1, 1, 1, 0, 0}, {1, 1, 1, 2, 2}, {1, 2, 1, 0, 1}, {1, 0, 1, 2, 1},
        {2, 0, 1, 2, 0}, {0, 2, 1, 0, 2}, {2, 2, 2, 2, 0}, {0, 0, 0, 0, 2}, {2, 0, 1, 0, 2},
    });
    // clang-format on
    lines.resize(count);
    // The table's order decides which lines a smaller count keeps: 3 leaves the straight rows. A
    // count above forty would add lines without cells.
    return lines;
}

}  // namespace vorpa::rules
