/*
 * Works out which cells the bombs change and applies that to a window, and runs the respins of
 * free spins. applyPumpkinBombs checks the target, collects the bombs, then turns each with its
 * blast.
 */
#include "Rules/Machines/VodudeReriduro.h"

namespace vorpa::rules {
namespace {

/// The reels that hold bombs, as the scatters: the first, the middle and the last.
constexpr ScatterRule kBombReels{};
constexpr int kOuterReels[]{0, 4};

}  // namespace

std::vector<Cell> pumpkinBombs(const Window& window) {
    std::vector<Cell> bombs;
    for (int column = 0; column < window.columns(); ++column) {
        if (!kBombReels.canHoldOne(column)) continue;
        for (int row = 0; row < window.rows(); ++row) {
            if (window[{row, column}] != kPumpkinBomb) continue;
            bombs.push_back({row, column});
            // One bomb a reel is enough; a higher one is left to the blast.
            break;
        }
    }
    return bombs;
}

std::vector<Cell> blastOf(Cell bomb) {
    std::vector<Cell> cells{{bomb.row - 1, bomb.column}};
    // The test is on the bomb's own reel and keeps the columns within 0 to 4. A bomb at row 0 of
    // reel 2 lists row -1 too.
    if (bomb.column != kOuterReels[0]) cells.push_back({bomb.row, bomb.column - 1});
    if (bomb.column != kOuterReels[1]) cells.push_back({bomb.row, bomb.column + 1});
    cells.push_back({bomb.row + 1, bomb.column});
    return cells;
}

bool isBombTarget(int target) {
    // The pays have eleven rows, so 0 to 10 pass, bomb and scatter included.
    return target >= 0 && target < std::ssize(kVodudeReriduro.pays);
}

void applyPumpkinBombs(Window& window, int target) {
    if (!isBombTarget(target)) return;
    // The bombs are collected before any cell changes, so a blast cannot add or remove one.
    for (const Cell bomb : pumpkinBombs(window)) {
        window[bomb] = target;
        for (const Cell cell : blastOf(bomb)) {
            if (cell.row < 0 || cell.row >= window.rows()) continue;
            if (!kVodudeReriduro.scatters.contains(window[cell])) window[cell] = target;
        }
    }
}

RespinChain rainbowRespins(const Stops& stops) {
    return holdAndRespin(kVodudeReriduroFreeSpinStrips, stops, kVodudeReriduro.rows, {kRainbowPumpkin},
                         kRainbowRespinAdvance);
}

}  // namespace vorpa::rules
