#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <utility>

#include "Rules/Machines/Classic.h"
#include "Rules/Machines/DazariZuru.h"
#include "Rules/Machines/DazevazAdiviviv.h"
#include "Rules/Machines/DovedUrudOdoda.h"
#include "Rules/Machines/DuveroveruzOrera.h"
#include "Rules/Machines/Ridide.h"
#include "Rules/Machines/VeridaDerOdaver.h"
#include "Rules/Machines/VevurAzedo.h"
#include "Rules/Machines/VezavizorOzozovev.h"
#include "Rules/Machines/ViridiReDazovir.h"
#include "Rules/Machines/VodudeReriduro.h"
#include "Rules/Machines/VozuvIduvo.h"
#include "Rules/Machines/Vuviroraduz.h"
#include "Rules/Machines/ZezadivEze.h"
#include "Rules/Machines/ZurazivudUdErorori.h"
#include "Rules/PayLines.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

constexpr int kRowHeight = 160;    ///< of the cells that badge heights are given for; the kit scales them to its own
constexpr int kRowPitch = 30;      ///< between badges of one column: a badge is 28 high
constexpr int kColumnPitch = 34;   ///< between the columns of badges beside the reels: a badge is 32 wide
constexpr int kBadgeSpacing = 36;  ///< the most that badges of one row stand apart
/// How far above or below the middle of the reels a badge may stand: below it the spin button begins.
constexpr int kHighest = 198;

/// How far a line keeps from the middle of the cells it crosses, so that lines through the same cells can be told
/// apart when all of them are drawn.
int shiftOf(int index) {
    return (index * 5 + 6) % 13 * 7 - 42;
}

/// Where the badges of `lines` stand on one side: by line, the distance outwards from the frame and the height from
/// the middle of the reels. The badges of the lines that start at one row stand around that row's middle, in the
/// order in which their lines reach the reels, and are pushed apart as far as the space beside the reels allows. From
/// the bottom up they take turns between as many columns as keep them from covering one another.
Value badgesOnSide(const rules::PayLines& lines, int column, int rows) {
    const int count = static_cast<int>(lines.size());
    const double spacing = std::min<double>(kBadgeSpacing, 2.0 * kHighest / std::max(count - 1, 1));
    std::vector<int> upwards;
    std::vector<double> heights(lines.size());
    for (int row = 0; row < rows; ++row) {
        std::vector<int> group;
        for (int i = 0; i < count; ++i) {
            if (lines[i][column].row == row) group.push_back(i);
        }
        std::ranges::stable_sort(group, {}, shiftOf);
        for (int slot = 0; slot < std::ssize(group); ++slot) {
            heights[group[slot]] =
                (row - (rows - 1) / 2.0) * kRowHeight + (slot - (std::ssize(group) - 1) / 2.0) * spacing;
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

Value rowsOf(const rules::PayLine& line) {
    Value rows = Value::array();
    for (const rules::Cell cell : line) {
        rows.push_back(cell.row);
    }
    return rows;
}

Value columnsOf(const rules::PayLine& line) {
    Value columns = Value::array();
    for (const rules::Cell cell : line) {
        columns.push_back(cell.column);
    }
    return columns;
}

/// Where the badges of `lines` stand (`badges`: for each line [outwards, height] on the left and on the right), how
/// far out the farthest stand (`reach`), and the line numbers in the order in which they are laid (`drawOrder`): those
/// whose badges stand farthest out first, so that no line runs over a badge nearer the reels than its own.
Value badgeTableOf(const rules::PayLines& lines, int rows) {
    const Value left = badgesOnSide(lines, 0, rows);
    const Value right = badgesOnSide(lines, static_cast<int>(lines.front().size()) - 1, rows);
    Value table = Value::object();
    Value& ends = table["badges"] = Value::array();
    for (std::size_t i = 0; i < lines.size(); ++i)
        ends.push_back(Value::array({left[i], right[i]}));
    table["reach"] = Value::array({reachOf(left), reachOf(right)});

    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{},
                             [&](int i) { return toNumber(left[i][0]) + toNumber(right[i][0]); });
    Value& numbers = table["drawOrder"] = Value::array();
    for (const int i : order)
        numbers.push_back(i + 1);
    return table;
}

/// The lines that a machine reads, each with its rows, the columns of its cells, its shift and its badges.
Value lineTableOf(const rules::MachineRules& rules) {
    const rules::PayLines lines(rules.lines.begin(), rules.lines.begin() + rules.linesRead());
    Value table = badgeTableOf(lines, rules.rows);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        table["rows"].push_back(rowsOf(lines[index]));
        table["columns"].push_back(columnsOf(lines[index]));
        table["shifts"].push_back(shiftOf(static_cast<int>(index)));
    }
    return table;
}

/// The rules by the name of the machine whose layouts draw their lines.
const std::pair<std::string_view, const rules::MachineRules*> kMachines[] = {
    {"DazariZuru", &rules::kDazariZuru},
    {"DazevazAdiviviv", &rules::kDazevazAdiviviv},
    {"DazevazAdivivivFreeSpins", &rules::kDazevazAdivivivTopFreeSpins},
    {"DeverOrirozi", &rules::kClassic},
    {"DidIrived", &rules::kClassic},
    {"DovedUrudOdoda", &rules::kDovedUrudOdoda},
    {"DuveroveruzOrera", &rules::kDuveroveruzOrera},
    {"Ridide", &rules::kRidide},
    {"VeridaDerOdaver", &rules::kVeridaDerOdaver},
    {"VevaZadada", &rules::kRidide},
    {"VevidoDezuzar", &rules::kVevidoDezuzar},
    {"VevurAzedo", &rules::kVevurAzedo},
    {"VezavizorOzozovev", &rules::kVezavizorOzozovev},
    {"ViridiReDazovir", &rules::kViridiReDazovir},
    {"VodudeReriduro", &rules::kVodudeReriduro},
    {"VozuvIduvo", &rules::kVozuvIduvo},
    {"Vuviroraduz", &rules::kVuviroraduz},
    {"ZezadivEze", &rules::kZezadivEze},
    {"ZurazivudUdErorori", &rules::kZurazivudUdErorori},
};

}  // namespace

/// `fiveReelLines`: for each of the forty lines, its row on every reel.
/// `lineShifts`: for each of them, how far it keeps from the middle of the cells it crosses.
/// `lineBadges`, `lineBadgeReach`, `lineDrawOrder`: for a machine of the first n of them, entry n holds for each line
/// where its badges stand, how far out the farthest stand, and the order in which the lines are laid (as
/// `badgeTableOf` gives them).
/// `machineLines`: by machine, the lines that it reads as `{rows, columns, shifts, badges, reach, drawOrder}`.
/// `handPays`: what each poker hand of the card machine pays in total bets, by the number the server names it by.
void addPayLineTables(Value& tables) {
    for (const rules::PayLine& line : rules::fiveReelLines(40)) {
        tables["fiveReelLines"].push_back(rowsOf(line));
    }
    for (int index = 0; index < 40; ++index)
        tables["lineShifts"].push_back(shiftOf(index));
    Value& badges = tables["lineBadges"] = Value::array({Value::array()});
    Value& reaches = tables["lineBadgeReach"] = Value::array({Value::array({0, 0})});
    Value& orders = tables["lineDrawOrder"] = Value::array({Value::array()});
    for (int count = 1; count <= 40; ++count) {
        const Value table = badgeTableOf(rules::fiveReelLines(count), 3);
        badges.push_back(table["badges"]);
        reaches.push_back(table["reach"]);
        orders.push_back(table["drawOrder"]);
    }
    for (const auto& [name, rules] : kMachines) {
        tables["machineLines"][std::string(name)] = lineTableOf(*rules);
    }
    for (const rules::Pay pay : rules::kHandPays)
        tables["handPays"].push_back(pay);
}

}  // namespace vorpa::bake
