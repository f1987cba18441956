#include <algorithm>
#include <cmath>
#include <numeric>

#include "Rules/PayLines.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

constexpr int kRowHeight = 160;
constexpr int kBadgeHeight = 30;   ///< a badge and the least gap above it
constexpr int kColumnPitch = 28;   ///< between the columns of badges beside the reels
constexpr int kBadgeSpacing = 36;  ///< the most that badges of one row stand apart

/// How far a line keeps from the middle of the cells it crosses, so that lines through the same cells can be told
/// apart when all of them are drawn.
int shiftOf(int index) {
    return (index * 5 + 6) % 13 * 7 - 42;
}

/// Where the badges of the first `count` lines stand on one side: by line, the distance outwards from the frame and
/// the height. The badges that start at one row share that row's height between them, in the order in which their
/// lines reach the reels, and from the bottom up they take turns between as many columns as keep them from covering
/// one another.
Value badgesOnSide(const rules::PayLines& lines, int column) {
    std::vector<double> heights(lines.size());
    double closest = kBadgeSpacing;
    for (int row = 0; row < 3; ++row) {
        std::vector<int> group;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i][column].row == row) group.push_back(static_cast<int>(i));
        }
        std::ranges::stable_sort(group, {}, shiftOf);
        const int count = static_cast<int>(group.size());
        const double spacing = std::min<double>(kBadgeSpacing, double(kRowHeight) / std::max(count, 1));
        if (count > 1) closest = std::min(closest, spacing);
        for (int slot = 0; slot < count; ++slot) {
            heights[group[slot]] = row * kRowHeight - kRowHeight + (slot - (count - 1) / 2.0) * spacing;
        }
    }

    const int columns = static_cast<int>(std::ceil(kBadgeHeight / closest - 1e-9));
    std::vector<int> upwards(lines.size());
    std::iota(upwards.begin(), upwards.end(), 0);
    std::ranges::stable_sort(upwards, {}, [&](int line) { return heights[line]; });
    Value badges = Value::array();
    for (std::size_t i = 0; i < lines.size(); ++i)
        badges.push_back(Value::array());
    for (int rank = 0; rank < static_cast<int>(upwards.size()); ++rank) {
        const double outwards = (rank % columns - (columns - 1) / 2.0) * kColumnPitch;
        badges[upwards[rank]] = Value::array({outwards, std::round(heights[upwards[rank]])});
    }
    return badges;
}

}  // namespace

/// `fiveReelLines`: for each of the forty lines, its row on every reel.
/// `lineShifts`: for each of them, how far it keeps from the middle of the cells it crosses.
/// `lineBadges`: for a machine of n lines, entry n holds for each line where its badges stand on the left and on the
/// right, as [outwards, height].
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
    for (int count = 1; count <= 40; ++count) {
        const rules::PayLines lines = rules::fiveReelLines(count);
        const Value left = badgesOnSide(lines, 0);
        const Value right = badgesOnSide(lines, 4);
        Value ends = Value::array();
        for (int i = 0; i < count; ++i)
            ends.push_back(Value::array({left[i], right[i]}));
        badges.push_back(ends);
    }
}

}  // namespace vorpa::bake
