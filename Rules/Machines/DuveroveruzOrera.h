#pragma once

#include <array>
#include <utility>

#include "Rules/CountJackpots.h"
#include "Rules/LineEvaluation.h"
#include "Rules/MachineRules.h"
#include "Rules/Machines/ThreeReels.h"

namespace vorpa::rules {

// clang-format off
/// Blanks between the symbols; the free-spin strips are the same.
inline const StripSet kDuveroveruzOreraStrips{
    {0, 5, 0, 4, 0, 5, 0, 8, 0, 6, 0, 4, 0, 8, 0, 6, 0, 6, 0, 6, 0, 6, 0, 4, 0, 8, 0, 6, 0, 4, 0, 3, 0, 8, 0, 7, 0, 6, 0, 5, 0, 8, 0, 5, 0, 4, 0, 6, 0, 1, 0, 8, 0, 5, 0, 8, 0, 5, 0, 2, 0, 8, 0, 6, 0, 8, 0, 3, 0, 6, 0, 7, 0, 8, 0, 5, 0, 5, 0, 8},
    {0, 5, 0, 4, 0, 5, 0, 6, 0, 8, 0, 6, 0, 8, 0, 7, 0, 5, 0, 8, 0, 5, 0, 5, 0, 6, 0, 8, 0, 6, 0, 4, 0, 2, 0, 1, 0, 8, 0, 6, 0, 4, 0, 8, 0, 6, 0, 5, 0, 8, 0, 3, 0, 7, 0, 4, 0, 8, 0, 3, 0, 5, 0, 4, 0, 8, 0, 6, 0, 6, 0, 5, 0, 8, 0, 6, 0, 6, 0, 8},
    {0, 8, 0, 4, 0, 6, 0, 6, 0, 8, 0, 3, 0, 1, 0, 8, 0, 4, 0, 8, 0, 4, 0, 8, 0, 1, 0, 6, 0, 5, 0, 6, 0, 8, 0, 5, 0, 8, 0, 5, 0, 8, 0, 2, 0, 3, 0, 8, 0, 5, 0, 4, 0, 5, 0, 5, 0, 8, 0, 6, 0, 5, 0, 7, 0, 6, 0, 6, 0, 5, 0, 6, 0, 8, 0, 4, 0, 6, 0, 6},
};
// clang-format on

inline constexpr Symbol kDuveroveruzOreraBlank = 0;
inline constexpr Symbol kDuveroveruzOreraJackpot = 7;
/// The symbol of the bonus wheel: one on each reel's middle row turns it.
inline constexpr Symbol kDuveroveruzOreraSpin = 8;
/// The rows that mixed runs pay by.
inline constexpr Symbol kDuveroveruzOreraMixedBars = 9;
inline constexpr Symbol kDuveroveruzOreraMixedSevens = 10;

inline bool isDuveroveruzOreraBar(Symbol symbol) {
    return symbol >= 1 && symbol <= 3;
}
inline bool isDuveroveruzOreraSeven(Symbol symbol) {
    return symbol >= 4 && symbol <= 6;
}

/// The middle row read from the left. Mixed bars or sevens pay their own row, but a wild neither finishes a mix nor
/// goes on after one: a run that has taken a wild ends at the next other symbol.
Run duveroveruzOreraLine(const MachineRules& rules, Symbols line, int drawnMultiplier);

/// The forty bet lines that the machine is played on, of which it reads the first alone: its middle row.
inline PayLines duveroveruzOreraLines() {
    PayLines lines;
    for (const PayLine& line : fiveReelLines(40)) {
        lines.emplace_back(line.begin(), line.begin() + 3);
    }
    std::swap(lines[0], lines[kMiddleRow]);
    return lines;
}

/// Runs from the left of the middle row, paid in line bets. The jackpot symbol is wild, and two of them pay; three of
/// them win the jackpot instead of a line.
inline const MachineRules kDuveroveruzOrera{
    .strips = {kDuveroveruzOreraStrips, kDuveroveruzOreraStrips},
    .lines = duveroveruzOreraLines(),
    .pays =
        {
            {},              // blank
            {0, 0, 0, 3},    // one bar
            {0, 0, 0, 5},    // two bars
            {0, 0, 0, 10},   // three bars
            {0, 0, 0, 20},   // seven
            {0, 0, 0, 30},   // double seven
            {0, 0, 0, 100},  // triple seven
            {0, 0, 40, 0},   // jackpot
            {},              // spin
            {0, 0, 0, 2},    // any bars
            {0, 0, 0, 3},    // any sevens
        },
    .wilds = {kDuveroveruzOreraJackpot},
    .scatters = {kDuveroveruzOreraSpin},
    .scatterRule = {.reels = 0b111, .onlyRow = kMiddleRow},
    .readLines = 1,
    .readLine = duveroveruzOreraLine,
};

/// The twenty prizes of the bonus wheel by segment, in total bets; segment 0 is the top prize.
inline constexpr std::array<int, 20> kDuveroveruzOreraWheel{500, 20, 60, 15, 70,  150, 20, 25, 50, 100,
                                                            15,  70, 40, 20, 150, 50,  40, 50, 60, 30};

/// What the jackpot label shows, and three jackpot symbols on the middle row win: the pool times the total bet over
/// 16,000,000.
inline const CountJackpots kDuveroveruzOreraJackpots{
    .jackpots = {{.count = 3, .poolShare = 1.0}}, .poolPerBet = 16'000'000, .roundsPoolPart = true};

}  // namespace vorpa::rules
