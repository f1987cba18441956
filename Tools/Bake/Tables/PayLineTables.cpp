#include <algorithm>
#include <cmath>
#include <numeric>

#include "Rules/PayLines.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

constexpr int kRowHeight = 160;
constexpr int kRowPitch = 30;      ///< between badges of one column: a badge is 28 high
constexpr int kColumnPitch = 34;   ///< between the columns of badges beside the reels: a badge is 32 wide
constexpr int kBadgeSpacing = 36;  ///< the most that badges of one row stand apart
/// How far above or below the middle row a badge may stand: below it the spin button begins.
constexpr int kHighest = 198;

/// How far a line keeps from the middle of the cells it crosses, so that lines through the same cells can be told
/// apart when all of them are drawn.
int shiftOf(int index) {
    return (index * 5 + 6) % 13 * 7 - 42;
}

/// Where the badges of the first `count` lines stand on one side: by line, the distance outwards from the frame and
/// the height. The badges of the lines that start at one row stand around that row's middle, in the order in which
/// their lines reach the reels, and are pushed apart as far as the space beside the reels allows. From the bottom up
/// they take turns between as many columns as keep them from covering one another.
Value badgesOnSide(const rules::PayLines& lines, int column) {
    const int count = static_cast<int>(lines.size());
    const double spacing = std::min<double>(kBadgeSpacing, 2.0 * kHighest / std::max(count - 1, 1));
    std::vector<int> upwards;
    std::vector<double> heights(lines.size());
    for (int row = 0; row < 3; ++row) {
        std::vector<int> group;
        for (int i = 0; i < count; ++i) {
            if (lines[i][column].row == row) group.push_back(i);
        }
        std::ranges::stable_sort(group, {}, shiftOf);
        for (int slot = 0; slot < std::ssize(group); ++slot) {
            heights[group[slot]] = (row - 1) * kRowHeight + (slot - (std::ssize(group) - 1) / 2.0) * spacing;
        }
        upwards.insert(upwards.end(), group.begin(), group.end());
    }

    // Apart by `spacing`, and within the space: up from the lowest, then down from the highest.
    for (std::size_t rank = 0; rank < upwards.size(); ++rank) {
        const double least = rank == 0 ? -kHighest : heights[upwards[rank - 1]] + spacing;
        heights[upwards[rank]] = std::max(heights[upwards[rank]], least);
    }
    for (std::size_t rank = upwards.size(); rank-- > 0;) {
        const double most = rank + 1 == upwards.size() ? kHighest : heights[upwards[rank + 1]] - spacing;
        heights[upwards[rank]] = std::min(heights[upwards[rank]], most);
    }

    const int columns = static_cast<int>(std::ceil(kRowPitch / spacing - 1e-9));
    Value badges = Value::array();
    for (std::size_t i = 0; i < lines.size(); ++i)
        badges.push_back(Value::array());
    for (int rank = 0; rank < count; ++rank) {
        const double outwards = (rank % columns - (columns - 1) / 2.0) * kColumnPitch;
        badges[upwards[rank]] = Value::array({outwards, std::round(heights[upwards[rank]])});
    }
    return badges;
}

/// The farthest that a badge of `badges` stands outwards.
double reachOf(const Value& badges) {
    double reach = 0;
    for (std::size_t i = 0; i < badges.size(); ++i)
        reach = std::max(reach, toNumber(badges[i][0]));
    return reach;
}

}  // namespace

/// `fiveReelLines`: for each of the forty lines, its row on every reel.
/// `lineShifts`: for each of them, how far it keeps from the middle of the cells it crosses.
/// `lineBadges`: for a machine of n lines, entry n holds for each line where its badges stand on the left and on the
/// right, as [outwards, height].
/// `lineBadgeReach`: for a machine of n lines, how far outwards its farthest badges stand on the left and on the right.
/// `lineDrawOrder`: for a machine of n lines, its line numbers in the order in which they are laid, those whose badges
/// stand farthest out first, so that no line runs over a badge nearer the reels than its own.
void addPayLineTables(Value& tables) {
    for (const rules::PayLine& line : rules::fiveReelLines(40)) {
        Value rows = Value::array();
        for (const rules::Cell cell : line) {
            rows.push_back(cell.row);
        }
        tables["fiveReelLines"].push_back(rows);
    }
    for (int index = 0; index < 40; ++index)
        tables["lineShifts"].push_back(shiftOf(index));
    Value& badges = tables["lineBadges"] = Value::array({Value::array()});
    Value& reaches = tables["lineBadgeReach"] = Value::array({Value::array({0, 0})});
    Value& orders = tables["lineDrawOrder"] = Value::array({Value::array()});
    for (int count = 1; count <= 40; ++count) {
        const rules::PayLines lines = rules::fiveReelLines(count);
        const Value left = badgesOnSide(lines, 0);
        const Value right = badgesOnSide(lines, 4);
        Value ends = Value::array();
        for (int i = 0; i < count; ++i)
            ends.push_back(Value::array({left[i], right[i]}));
        badges.push_back(ends);
        reaches.push_back(Value::array({reachOf(left), reachOf(right)}));
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::ranges::stable_sort(order, std::greater{},
                                 [&](int i) { return toNumber(left[i][0]) + toNumber(right[i][0]); });
        Value numbers = Value::array();
        for (const int i : order)
            numbers.push_back(i + 1);
        orders.push_back(numbers);
    }
}

}  // namespace vorpa::bake
