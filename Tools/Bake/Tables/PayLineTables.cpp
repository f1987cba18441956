#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <utility>

#include "Rules/Machines/Classic.h"
#include "Rules/Machines/DazariZuru.h"
#include "Rules/Machines/Ridide.h"
#include "Rules/Machines/VeridaDerOdaver.h"
#include "Rules/Machines/VevurAzedo.h"
#include "Rules/Machines/VozuvIduvo.h"
#include "Rules/Machines/Vuviroraduz.h"
#include "Rules/Machines/ZezadivEze.h"
#include "Rules/PayLines.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

constexpr int kRowHeight = 160;    ///< of the cells that badge heights are given for; the kit scales them to its own
constexpr int kBadgeHeight = 30;   ///< a badge and the least gap above it
constexpr int kColumnPitch = 28;   ///< between the columns of badges beside the reels
constexpr int kBadgeSpacing = 36;  ///< the most that badges of one row stand apart

/// How far a line keeps from the middle of the cells it crosses, so that lines through the same cells can be told
/// apart when all of them are drawn.
int shiftOf(int index) {
    return (index * 5 + 6) % 13 * 7 - 42;
}

/// Where the badges of `lines` stand on one side: by line, the distance outwards from the frame and the height from
/// the middle of the reels. The badges that start at one row share that row's height between them, in the order in
/// which their lines reach the reels, and from the bottom up they take turns between as many columns as keep them
/// from covering one another.
Value badgesOnSide(const rules::PayLines& lines, int column, int rows) {
    std::vector<double> heights(lines.size());
    double closest = kBadgeSpacing;
    for (int row = 0; row < rows; ++row) {
        std::vector<int> group;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i][column].row == row) group.push_back(static_cast<int>(i));
        }
        std::ranges::stable_sort(group, {}, shiftOf);
        const int count = static_cast<int>(group.size());
        const double spacing = std::min<double>(kBadgeSpacing, double(kRowHeight) / std::max(count, 1));
        if (count > 1) closest = std::min(closest, spacing);
        for (int slot = 0; slot < count; ++slot) {
            heights[group[slot]] = (row - (rows - 1) / 2.0) * kRowHeight + (slot - (count - 1) / 2.0) * spacing;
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

/// For each line, where its badges stand on the left and on the right, as [outwards, height].
Value badgesOf(const rules::PayLines& lines, int rows) {
    const Value left = badgesOnSide(lines, 0, rows);
    const Value right = badgesOnSide(lines, static_cast<int>(lines.front().size()) - 1, rows);
    Value ends = Value::array();
    for (std::size_t i = 0; i < lines.size(); ++i)
        ends.push_back(Value::array({left[i], right[i]}));
    return ends;
}

Value rowsOf(const rules::PayLine& line) {
    Value rows = Value::array();
    for (const rules::Cell cell : line) {
        rows.push_back(cell.row);
    }
    return rows;
}

/// The lines that a machine reads, each with its rows, its shift and its badges.
Value lineTableOf(const rules::MachineRules& rules) {
    const rules::PayLines lines(rules.lines.begin(), rules.lines.begin() + rules.linesRead());
    Value table = Value::object();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        table["rows"].push_back(rowsOf(lines[index]));
        table["shifts"].push_back(shiftOf(static_cast<int>(index)));
    }
    table["badges"] = badgesOf(lines, rules.rows);
    return table;
}

/// The rules by the name of the machine whose layouts draw their lines.
const std::pair<std::string_view, const rules::MachineRules*> kMachines[] = {
    {"DazariZuru", &rules::kDazariZuru},
    {"DeverOrirozi", &rules::kClassic},
    {"DidIrived", &rules::kClassic},
    {"Ridide", &rules::kRidide},
    {"VeridaDerOdaver", &rules::kVeridaDerOdaver},
    {"VevaZadada", &rules::kRidide},
    {"VevidoDezuzar", &rules::kVevidoDezuzar},
    {"VevurAzedo", &rules::kVevurAzedo},
    {"VozuvIduvo", &rules::kVozuvIduvo},
    {"Vuviroraduz", &rules::kVuviroraduz},
    {"ZezadivEze", &rules::kZezadivEze},
};

}  // namespace

/// `fiveReelLines`: for each of the forty lines, its row on every reel.
/// `lineShifts`: for each of them, how far it keeps from the middle of the cells it crosses.
/// `lineBadges`: for a machine of n lines, entry n holds for each line where its badges stand on the left and on the
/// right, as [outwards, height].
/// `machineLines`: by machine, the lines that it reads as `{rows, shifts, badges}`, each a list by line as above.
/// `handPays`: what each poker hand of the card machine pays in total bets, by the number the server names it by.
void addPayLineTables(Value& tables) {
    for (const rules::PayLine& line : rules::fiveReelLines(40)) {
        tables["fiveReelLines"].push_back(rowsOf(line));
    }
    for (int index = 0; index < 40; ++index)
        tables["lineShifts"].push_back(shiftOf(index));
    Value& badges = tables["lineBadges"] = Value::array({Value::array()});
    for (int count = 1; count <= 40; ++count) {
        badges.push_back(badgesOf(rules::fiveReelLines(count), 3));
    }
    for (const auto& [name, rules] : kMachines) {
        tables["machineLines"][std::string(name)] = lineTableOf(*rules);
    }
    for (const rules::Pay pay : rules::kHandPays)
        tables["handPays"].push_back(pay);
}

}  // namespace vorpa::bake
