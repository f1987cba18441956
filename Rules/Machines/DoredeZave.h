#pragma once

#include <algorithm>
#include <array>

#include "Rules/CountJackpots.h"
#include "Rules/MachineRules.h"
#include "Rules/Window.h"

namespace vorpa::rules {

// clang-format off
/// The four treasures, the storm cloud and the jar of thunder come in stacks of three; the jars only on the first
/// three reels.
inline const StripSet kDoredeZaveStrips{
    {7, 2, 2, 2, 3, 3, 3, 1, 1, 1, 6, 4, 4, 4, 5, 7, 0, 7, 4, 4, 4, 7, 8, 4, 4, 4, 2, 2, 2, 8, 5, 7, 8, 6, 9, 9, 9, 10, 10, 10, 6, 0, 6, 0, 3, 3, 3, 5, 3, 3, 3, 0, 8, 6, 0, 7, 5, 0, 1, 1, 1, 8, 6, 7, 8, 6, 5, 8, 0, 7, 9, 9, 9, 8, 0, 7, 8, 5, 8, 0, 6, 1, 1, 1, 8, 1, 1, 1, 0, 8, 0, 2, 2, 2, 4, 4, 4, 5, 3, 3, 3, 0, 1, 1, 1, 7, 4, 4, 4, 5, 2, 2, 2, 6, 2, 2, 2, 3, 3, 3},
    {4, 4, 4, 7, 0, 6, 8, 3, 3, 3, 7, 5, 6, 4, 4, 4, 9, 9, 9, 5, 0, 1, 1, 1, 6, 7, 0, 6, 7, 2, 2, 2, 0, 3, 3, 3, 5, 8, 2, 2, 2, 0, 8, 5, 8, 0, 3, 3, 3, 8, 6, 7, 0, 8, 10, 10, 10, 6, 8, 7, 0, 8, 4, 4, 4, 9, 9, 9, 3, 3, 3, 2, 2, 2, 1, 1, 1, 5, 7, 0, 8, 2, 2, 2, 5, 7, 2, 2, 2, 8, 0, 5, 7, 5, 1, 1, 1, 8, 0, 3, 3, 3, 0, 8, 1, 1, 1, 7, 6, 4, 4, 4, 1, 1, 1, 6, 4, 4, 4, 6},
    {1, 1, 1, 7, 10, 10, 10, 9, 9, 9, 4, 4, 4, 8, 1, 1, 1, 0, 4, 4, 4, 5, 8, 6, 5, 8, 7, 3, 3, 3, 6, 3, 3, 3, 4, 4, 4, 3, 3, 3, 8, 1, 1, 1, 6, 5, 2, 2, 2, 9, 9, 9, 5, 7, 8, 0, 1, 1, 1, 6, 8, 7, 0, 2, 2, 2, 6, 5, 7, 0, 2, 2, 2, 7, 5, 4, 4, 4, 0, 2, 2, 2, 0, 7, 0, 8, 0, 2, 2, 2, 4, 4, 4, 6, 0, 8, 1, 1, 1, 6, 7, 8, 3, 3, 3, 0, 8, 7, 3, 3, 3, 5, 6, 8, 6, 5, 0, 7, 0, 8},
    {3, 3, 3, 6, 5, 7, 8, 0, 6, 7, 8, 1, 1, 1, 7, 8, 6, 7, 8, 5, 4, 4, 4, 0, 8, 6, 0, 5, 0, 6, 0, 8, 5, 8, 4, 4, 4, 0, 4, 4, 4, 8, 7, 2, 2, 2, 5, 3, 3, 3, 0, 6, 8, 5, 9, 9, 9, 6, 7, 8, 6, 8, 5, 0, 1, 1, 1, 2, 2, 2, 8, 4, 4, 4, 0, 1, 1, 1, 7, 4, 4, 4, 6, 3, 3, 3, 8, 1, 1, 1, 2, 2, 2, 0, 2, 2, 2, 5, 8, 3, 3, 3, 0, 7, 2, 2, 2, 7, 3, 3, 3, 7, 1, 1, 1, 0, 7, 6, 5, 8},
    {7, 0, 1, 1, 1, 7, 6, 7, 6, 8, 1, 1, 1, 9, 9, 9, 7, 8, 2, 2, 2, 8, 5, 6, 0, 3, 3, 3, 4, 4, 4, 5, 7, 4, 4, 4, 2, 2, 2, 3, 3, 3, 8, 4, 4, 4, 7, 0, 8, 7, 3, 3, 3, 2, 2, 2, 0, 5, 8, 6, 3, 3, 3, 5, 8, 5, 8, 0, 2, 2, 2, 8, 6, 8, 0, 3, 3, 3, 6, 0, 6, 1, 1, 1, 4, 4, 4, 0, 1, 1, 1, 7, 0, 6, 7, 8, 4, 4, 4, 5, 6, 2, 2, 2, 0, 7, 8, 7, 0, 5, 6, 8, 5, 8, 1, 1, 1, 0, 8, 5},
};

/// No jar of thunder.
inline const StripSet kDoredeZaveFreeSpinStrips{
    {7, 8, 2, 2, 2, 8, 6, 5, 7, 6, 4, 4, 4, 2, 2, 2, 8, 6, 8, 6, 2, 2, 2, 5, 7, 8, 0, 4, 4, 4, 8, 5, 3, 3, 3, 5, 8, 6, 4, 4, 4, 2, 2, 2, 5, 8, 6, 1, 1, 1, 7, 8, 5, 7, 9, 9, 9, 8, 5, 0, 7, 1, 1, 1, 8, 5, 0, 6, 8, 4, 4, 4, 7, 8, 1, 1, 1, 8, 6, 0, 1, 1, 1, 7, 1, 1, 1, 3, 3, 3, 7, 0, 2, 2, 2, 0, 3, 3, 3, 0, 3, 3, 3, 0, 6, 0, 7, 8, 0, 4, 4, 4, 6, 0, 3, 3, 3, 0, 7, 5},
    {5, 7, 0, 1, 1, 1, 4, 4, 4, 2, 2, 2, 8, 7, 6, 8, 3, 3, 3, 8, 0, 6, 5, 0, 8, 1, 1, 1, 0, 3, 3, 3, 8, 6, 8, 0, 5, 2, 2, 2, 5, 7, 8, 6, 0, 4, 4, 4, 6, 7, 8, 9, 9, 9, 7, 2, 2, 2, 3, 3, 3, 8, 0, 8, 7, 1, 1, 1, 5, 7, 3, 3, 3, 8, 2, 2, 2, 8, 6, 0, 7, 0, 7, 6, 4, 4, 4, 0, 6, 5, 6, 8, 4, 4, 4, 7, 2, 2, 2, 7, 8, 0, 1, 1, 1, 5, 3, 3, 3, 0, 5, 4, 4, 4, 5, 8, 1, 1, 1, 6},
    {6, 9, 9, 9, 8, 0, 8, 3, 3, 3, 7, 6, 8, 4, 4, 4, 0, 4, 4, 4, 7, 0, 2, 2, 2, 4, 4, 4, 5, 8, 6, 8, 7, 6, 7, 2, 2, 2, 0, 5, 7, 6, 0, 8, 5, 7, 2, 2, 2, 7, 2, 2, 2, 5, 1, 1, 1, 8, 2, 2, 2, 0, 8, 6, 3, 3, 3, 0, 5, 0, 8, 0, 1, 1, 1, 3, 3, 3, 1, 1, 1, 7, 8, 0, 6, 0, 8, 4, 4, 4, 7, 8, 6, 7, 3, 3, 3, 1, 1, 1, 5, 7, 5, 1, 1, 1, 6, 3, 3, 3, 8, 5, 8, 6, 5, 0, 8, 4, 4, 4},
    {1, 1, 1, 7, 0, 8, 7, 8, 0, 1, 1, 1, 0, 2, 2, 2, 0, 4, 4, 4, 7, 0, 6, 1, 1, 1, 6, 5, 9, 9, 9, 7, 0, 3, 3, 3, 5, 0, 6, 8, 0, 8, 7, 4, 4, 4, 6, 8, 1, 1, 1, 4, 4, 4, 2, 2, 2, 3, 3, 3, 8, 0, 8, 3, 3, 3, 7, 8, 7, 5, 4, 4, 4, 2, 2, 2, 5, 6, 0, 2, 2, 2, 8, 7, 8, 6, 5, 7, 8, 6, 5, 3, 3, 3, 8, 0, 3, 3, 3, 6, 4, 4, 4, 8, 2, 2, 2, 5, 1, 1, 1, 5, 7, 0, 6, 5, 8, 6, 7, 8},
    {5, 8, 4, 4, 4, 2, 2, 2, 7, 0, 8, 7, 0, 5, 8, 0, 4, 4, 4, 5, 3, 3, 3, 6, 8, 7, 8, 0, 6, 7, 6, 2, 2, 2, 0, 3, 3, 3, 5, 4, 4, 4, 7, 5, 0, 1, 1, 1, 7, 6, 4, 4, 4, 8, 2, 2, 2, 8, 1, 1, 1, 5, 6, 7, 2, 2, 2, 8, 1, 1, 1, 0, 5, 3, 3, 3, 6, 5, 8, 6, 8, 0, 2, 2, 2, 0, 8, 6, 4, 4, 4, 1, 1, 1, 8, 6, 0, 6, 8, 0, 8, 3, 3, 3, 7, 8, 3, 3, 3, 1, 1, 1, 9, 9, 9, 7, 5, 7, 0, 7},
};
// clang-format on

/// Zeus himself, the highest of the treasures.
inline constexpr Symbol kDoredeZaveZeus = 0;
/// The storm cloud: it pays no line, but clouds on the first reels bring free spins.
inline constexpr Symbol kDoredeZaveBonus = 9;
/// The jar of thunder: jars on the first three reels lead to the pick of a jackpot and of coins.
inline constexpr Symbol kDoredeZaveJar = 10;
/// The highest symbol number; the reels hold nothing above it.
inline constexpr Symbol kDoredeZaveLastSymbol = kDoredeZaveJar;

/// This many storm clouds, on reels in a row from the first, start free spins.
inline constexpr int kDoredeZaveCloudsForFreeSpins = 5;

/// The storm clouds on the reels in a row from the first that each show one.
inline int cloudsFromFirstReel(const Window& window) {
    int clouds = 0;
    for (int column = 0; column < window.columns(); ++column) {
        const auto cells = window.column(column);
        const int here = static_cast<int>(std::ranges::count(cells, kDoredeZaveBonus));
        if (here == 0) break;
        clouds += here;
    }
    return clouds;
}

/// The events that the server stages in a paid spin, by number. The storm kinds end in free spins: the first two
/// strike clouds into the window, the other two come with clouds that the reels show. Midas turns the window to gold,
/// Dionysus multiplies the win, and the jars lead to the pick.
enum class ZeusEvent {
    None = 0,
    StormOfThirty = 1,
    StormOfTwenty = 2,
    StormOfTen = 3,
    StormOfFifteen = 4,
    FirstMidas = 5,
    LastMidas = 8,
    FirstDionysus = 9,
    LastDionysus = 12,
    Jars = 13,
};

/// What the client takes for an event: a kind it does not know is none.
inline ZeusEvent zeusEventOf(long long kind) {
    return kind >= 1 && kind <= static_cast<int>(ZeusEvent::Jars) ? static_cast<ZeusEvent>(kind) : ZeusEvent::None;
}

inline bool isStorm(ZeusEvent event) {
    return event >= ZeusEvent::StormOfThirty && event <= ZeusEvent::StormOfFifteen;
}
/// The storms that strike clouds into the window rather than come with them.
inline bool strikesClouds(ZeusEvent event) {
    return event == ZeusEvent::StormOfThirty || event == ZeusEvent::StormOfTwenty;
}
inline bool isMidas(ZeusEvent event) {
    return event >= ZeusEvent::FirstMidas && event <= ZeusEvent::LastMidas;
}
inline bool isDionysus(ZeusEvent event) {
    return event >= ZeusEvent::FirstDionysus && event <= ZeusEvent::LastDionysus;
}

/// The treasure that a Midas event turns every cell to: the eagle for the first, the bow for the last.
inline Symbol midasTreasure(ZeusEvent event) {
    return static_cast<Symbol>(static_cast<int>(event) - static_cast<int>(ZeusEvent::FirstMidas) + 1);
}

/// The factors of Dionysus's win, from the first of his events to the last.
inline constexpr std::array<int, 4> kDionysusFactors{2, 3, 5, 10};
inline int dionysusFactor(ZeusEvent event) {
    return kDionysusFactors[static_cast<int>(event) - static_cast<int>(ZeusEvent::FirstDionysus)];
}

/// The free spins that each storm awards, from the first to the last.
inline constexpr std::array<int, 4> kStormFreeSpins{30, 20, 10, 15};
inline int stormFreeSpins(ZeusEvent event) {
    return kStormFreeSpins[static_cast<int>(event) - static_cast<int>(ZeusEvent::StormOfThirty)];
}

/// Free spins that five storm clouds bring in a paid spin, and again within free spins.
inline constexpr int kDoredeZaveFreeSpins = 8;
inline constexpr int kDoredeZaveFreeSpinsAgain = 5;

/// Runs from the first reel on the forty lines, paid in line bets by the table that the pay table shows.
inline const MachineRules kDoredeZave{
    .strips = {kDoredeZaveStrips, kDoredeZaveFreeSpinStrips},
    .lines = fiveReelLines(40),
    .pays =
        {
            {0, 0, 10, 20, 100, 500},  // Zeus
            {0, 0, 8, 20, 40, 100},    // eagle
            {0, 0, 5, 10, 30, 60},     // trident
            {0, 0, 4, 9, 20, 45},      // shield
            {0, 0, 3, 8, 15, 30},      // bow
            {0, 0, 2, 4, 8, 20},       // grapes
            {0, 0, 0, 3, 6, 15},       // wine
            {0, 0, 0, 1, 3, 9},        // olives
            {0, 0, 0, 1, 2, 7},        // honey
            {},                        // storm cloud
            {},                        // jar of thunder
        },
    .scatters = {kDoredeZaveBonus},
    .scatterRule = {.reels = 0b11111, .suspenseAfter = 3, .forFreeSpins = kDoredeZaveCloudsForFreeSpins},
};

/// The table by which the machine finds the runs that it lights. It differs from the one that pays, which is the
/// server's; a run that pays nothing here is not lit.
inline const PayTable kDoredeZaveLitRuns{
    {0, 0, 30, 80, 300, 1500},
    {0, 0, 10, 20, 40, 100},
    {0, 0, 7, 15, 30, 60},
    {0, 0, 5, 10, 20, 40},
    {0, 0, 2, 4, 12, 25},
    {0, 0, 1, 4, 7, 20},
    {0, 0, 0, 2, 5, 15},
    {0, 0, 0, 1, 3, 10},
    {0, 0, 0, 1, 3, 8},
    {},
    {},
};

/// The machine's lines read by the table that lights their runs.
inline const MachineRules kDoredeZaveLit = [] {
    MachineRules lit = kDoredeZave;
    lit.pays = kDoredeZaveLitRuns;
    return lit;
}();

/// The jackpots of the jars, from the grand to the mini, each told by its number here.
enum class ZeusJackpot { Grand, Huge, Major, Minor, Mini };
inline constexpr int kZeusJackpotCount = 5;

/// What each jar pays of the pool that a total bet plays for, the pool times the bet over 16,000,000, and how many
/// total bets on top; the grand one is also what the machine's label shows.
inline const CountJackpots kDoredeZaveJackpots{
    .jackpots = {{0, 500, 0.75}, {1, 100, 0.15}, {2, 20, 0.06}, {3, 10, 0.03}, {4, 5, 0.01}},
    .poolPerBet = 16'000'000,
};

inline Chips zeusJackpotPrize(ZeusJackpot jackpot, Chips pool, Chips totalBet) {
    return kDoredeZaveJackpots.label(static_cast<int>(jackpot), totalBet, pool);
}

}  // namespace vorpa::rules
