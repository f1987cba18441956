/*
 * Finds the cells that turn wild, and settles which row of the pays a wild run is paid by.
 * wildsOfHansel serves the normal reels and candyWildsOf the free spins; both only list cells, and
 * the caller's window stays as it is. countedInFreeSpins folds the four candy wilds into one
 * symbol, which isWildEverywhere relies on. The rules at the end hand paysAs over as the machine's
 * own step.
 */
#include "Rules/Machines/VeridaDerOdaver.h"

#include <algorithm>

#include "Rules/LineEvaluation.h"

namespace vorpa::rules {
namespace hansel {
namespace {

constexpr int kMiddleReel = 2;

/// The pot counts as one of them.
bool isCandyWild(Symbol symbol) {
    return symbol >= kPot;
}

/// A wild run paid as the pot, once a candy wild has had its part in it. A run that was led by a plain wild and took
/// a candy wild for its symbol counts the candy wilds after that one only.
Symbol paysAs(Symbol symbol, Symbols run) {
    if (symbol != kWild && symbol < kPot) return symbol;
    // The symbol must occur in the run, or the offset passes its end. For the run 0, 12, 0 taken
    // as 12, only the last 0 is counted, so 12 comes back, which has no row in the pays; for 0,
    // 12, 13 the 13 is counted and the pot's row 11 pays.
    const auto counted = symbol == run.front() ? run : run.subspan(1 + (std::ranges::find(run, symbol) - run.begin()));
    const bool hasCandy = isCandyWild(run.front()) || std::ranges::any_of(counted, isCandyWild);
    return hasCandy ? kPot : symbol;
}

}  // namespace

std::vector<Cell> wildsOfHansel(const Window& window) {
    const Symbols reel = window.column(kMiddleReel);
    const auto hansel = std::ranges::find(reel, kHansel);
    if (hansel == reel.end()) return {};

    const int row = static_cast<int>(hansel - reel.begin());
    std::vector<Cell> wilds;
    for (const Cell beside : {Cell{row, kMiddleReel - 1}, Cell{row, kMiddleReel + 1}, Cell{row - 1, kMiddleReel},
                              Cell{row + 1, kMiddleReel}}) {
        // Only the row needs a check, since reels 1 and 3 both exist; it must come before the
        // window is read.
        const bool isInside = beside.row >= 0 && beside.row < window.rows();
        if (isInside && window[beside] == kGretel) wilds.push_back(beside);
    }
    // Hansel goes last, and only with a Gretel, so a lone Hansel gives an empty list.
    if (!wilds.empty()) wilds.push_back({row, kMiddleReel});
    return wilds;
}

std::vector<Cell> candyWildsOf(const Window& window, int pot) {
    // The centre is listed whatever it shows, and the loop skips it so that it comes only once.
    // Pot 2 looks for symbol 8.
    std::vector<Cell> cells{kCentre};
    for (int column = 0; column < window.columns(); ++column) {
        for (int row = 0; row < window.rows(); ++row) {
            const Cell cell{row, column};
            if (cell != kCentre && window[cell] == kFirstCandy + pot) cells.push_back(cell);
        }
    }
    return cells;
}

Window countedInFreeSpins(Window window) {
    for (Symbol& symbol : window.symbols()) {
        // Wilds 13 to 15 become 12 and lower symbols stay, so a candy still shown as 6 to 9 is not
        // counted as wild.
        symbol = std::min(symbol, kCandyWild);
    }
    window[kCentre] = kCandyWild;
    return window;
}

bool isWildEverywhere(const MachineRules& rules, const Window& window) {
    if (!hasWildOnEveryReel(rules, window)) return false;
    const auto isWild = [&](Symbol symbol) { return rules.wilds.contains(symbol); };
    // Wilds 13 to 15 are not counted here, so the window must have been through
    // countedInFreeSpins.
    const bool hasBoth = window.count({kWild}) > 0 && window.count({kCandyWild}) > 0;
    return hasBoth && std::ranges::any_of(rules.lines, [&](const std::vector<Cell>& line) {
               if (!isWild(window[line.front()])) return false;
               for (const Cell cell : line) {
                   if (!isWild(window[cell]) && window[cell] != window[line.front()]) return false;
                   // The first candy wild settles the line and the cells after it do not matter:
                   // 0, 0, 12, 5, 7 passes, while 0, 5, 12 fails at the 5.
                   if (isCandyWild(window[cell])) return true;
               }
               return false;
           });
}

}  // namespace hansel

const MachineRules kVeridaDerOdaver{
    .strips =
        {
            {
                {7, 4, 10, 5, 7, 7, 8, 2, 8, 9, 9, 7, 8, 3, 10, 9, 8, 10, 5, 4, 6, 2, 6, 3, 9},
                {9, 8, 7, 9, 7, 4, 6, 8, 7, 8, 9, 7, 2, 3, 6, 8, 5, 5, 4, 2, 9, 3, 6, 5, 2},
                {5, 8, 2, 1, 2, 4, 6, 7, 9, 8, 10, 3, 4, 8, 5, 9, 7, 8, 1, 10, 3, 9, 7, 9, 6},
                {8, 7, 9, 2, 9, 2, 5, 8, 9, 5, 3, 6, 4, 6, 7, 7, 3, 5, 6, 7, 4, 9, 8, 2, 8},
                {10, 3, 4, 10, 7, 8, 9, 8, 6, 7, 8, 5, 9, 4, 7, 3, 2, 2, 9, 8, 10, 7, 5, 9, 6},
            },
            StripSet(5, Strip{0, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9}),
        },
    .lines = fiveReelLines(25),
    .pays =
        {
            {0, 0, 5, 30, 150, 500},  // wild
            {0, 0, 0, 0, 0, 0},       // Hansel
            {0, 0, 4, 20, 60, 160},   // Gretel
            {0, 0, 3, 15, 50, 140},   // father
            {0, 0, 0, 12, 40, 120},   // stepmother
            {0, 0, 0, 10, 30, 100},   // witch
            {0, 0, 0, 6, 18, 60},     // gingerbread
            {0, 0, 0, 5, 15, 50},     // chocolate
            {0, 0, 0, 4, 12, 40},     // lollipop
            {0, 0, 0, 3, 9, 30},      // biscuit
            {0, 0, 0, 0, 0, 0},       // scatter
            {0, 0, 2, 10, 30, 100},   // candy pot
        },
    .wilds = {hansel::kWild, hansel::kPot, 12, 13, 14, 15},
    .scatters = {10},
    .paysAs = hansel::paysAs,
};

}  // namespace vorpa::rules
