#pragma once

#include <array>

#include "Rules/Chips.h"
#include "Rules/MachineRules.h"
#include "Rules/Machines/ThreeReels.h"

namespace vorpa::rules {

/// The dragon pearl: three on the centre row open the wheel.
inline constexpr Symbol kViridiReDazovirScatter = 4;

// clang-format off
/// Eighty a reel; only the centre row counts.
inline const StripSet kViridiReDazovirStrips{
    {2, 2, 3, 3, 4, 1, 1, 2, 2, 4, 0, 0, 0, 2, 3, 1, 4, 2, 1, 0, 4, 0, 2, 2, 1, 0, 4, 3, 1, 1, 2, 1, 2, 4, 1, 2, 4, 2, 4, 1, 4, 2, 0, 2, 4, 0, 1, 0, 0, 2, 2, 1, 2, 1, 1, 2, 1, 2, 0, 1, 4, 1, 1, 4, 0, 2, 4, 2, 3, 2, 0, 4, 3, 4, 1, 4, 0, 4, 0, 2},
    {2, 2, 4, 0, 0, 3, 4, 2, 4, 3, 1, 1, 3, 0, 2, 2, 3, 3, 2, 1, 0, 3, 4, 2, 0, 0, 0, 3, 4, 1, 4, 1, 3, 3, 3, 2, 3, 3, 1, 4, 3, 2, 0, 1, 2, 4, 3, 0, 4, 0, 4, 1, 0, 4, 0, 3, 1, 4, 1, 0, 0, 4, 3, 1, 4, 1, 1, 2, 1, 4, 2, 2, 4, 0, 0, 4, 0, 2, 0, 0},
    {2, 0, 3, 4, 3, 4, 0, 1, 0, 3, 4, 1, 4, 0, 3, 0, 1, 1, 3, 1, 0, 2, 1, 0, 2, 4, 3, 1, 4, 0, 0, 1, 4, 2, 1, 2, 3, 1, 4, 2, 0, 3, 3, 4, 3, 3, 4, 3, 0, 2, 3, 2, 4, 2, 1, 4, 0, 4, 0, 0, 0, 2, 4, 0, 4, 2, 3, 0, 0, 3, 0, 2, 2, 4, 1, 1, 4, 2, 3, 1},
};

/// The free spins: no pearl, and the dragon on nearly half of every reel.
inline const StripSet kViridiReDazovirFreeSpinStrips{
    {3, 1, 3, 0, 0, 2, 3, 0, 0, 3, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 3, 1, 0, 3, 0, 1, 0, 1, 0, 3, 0, 0, 1, 1, 0, 2, 2, 3, 1, 0, 2, 0, 0, 3, 2, 0, 1, 0, 1, 3, 3, 0, 1, 2, 2, 0, 1, 1, 0, 0, 2, 1, 0, 0, 0, 3, 2, 0, 2, 2, 0, 2, 1, 3, 1, 0},
    {0, 2, 3, 3, 3, 0, 3, 1, 0, 1, 1, 1, 0, 0, 2, 0, 0, 0, 3, 2, 3, 3, 1, 0, 0, 1, 1, 0, 0, 0, 3, 2, 1, 0, 1, 0, 0, 0, 0, 3, 1, 2, 0, 2, 2, 0, 3, 0, 1, 2, 3, 0, 1, 3, 1, 0, 0, 0, 0, 0, 2, 1, 1, 2, 1, 1, 0, 0, 0, 1, 0, 2, 3, 0, 2, 0, 2, 0, 0, 0},
    {1, 2, 1, 2, 0, 0, 0, 3, 2, 0, 1, 0, 0, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1, 0, 2, 0, 0, 3, 1, 1, 0, 3, 3, 0, 3, 1, 0, 0, 0, 1, 0, 2, 3, 0, 3, 1, 0, 0, 1, 0, 1, 2, 0, 1, 2, 0, 3, 3, 0, 1, 0, 1, 0, 0, 0, 1, 0, 3, 0, 3, 0, 1, 2, 2, 2, 3, 1, 0, 1},
};
// clang-format on

/// The jade temple: three reels that pay the centre row in total bets, bet as twenty-five lines; a lone dragon on the
/// first reel pays the bet.
inline const MachineRules kViridiReDazovir{
    .strips = {kViridiReDazovirStrips, kViridiReDazovirFreeSpinStrips},
    .lines = kThreeReelLines,
    .pays =
        {
            {0, 1, 6, 16},  // dragon
            {0, 0, 3, 6},   // lantern
            {0, 0, 2, 4},   // red envelope
            {0, 0, 1, 2},   // gold coin
            {},             // pearl
        },
    .scatters = {kViridiReDazovirScatter},
    .scatterRule = {.reels = 0b111, .onlyRow = 1, .suspenseAfter = 2},
    .readLines = 1,
    .payUnit = PayUnit::TotalBet,
    // Three dragons.
    .bigWinPay = 16,
};

/// The wheel: five tiers (mini, minor, major, huge, grand) of sixty cells. Code 0 pays the tier's free spins, 1 to 9
/// chips, 10 the tier's jackpot.
inline constexpr int kViridiReDazovirWheelTiers = 5;
inline constexpr int kViridiReDazovirWheelCells = 60;
inline constexpr int kViridiReDazovirSpinsCode = 0;
inline constexpr int kViridiReDazovirJackpotCode = 10;

/// What codes 1 to 9 pay, in twenty-fifths of the total bet (the bet of one line of the bet chooser).
inline constexpr std::array<std::array<int, 9>, 5> kViridiReDazovirChipMultiples{{
    {5, 10, 20, 30, 50, 100, 150, 200, 300},
    {20, 30, 50, 100, 150, 200, 300, 400, 500},
    {50, 100, 150, 200, 300, 400, 500, 600, 800},
    {100, 150, 200, 300, 400, 500, 600, 800, 1000},
    {200, 300, 400, 500, 600, 800, 1000, 1500, 2000},
}};

inline constexpr std::array<int, 5> kViridiReDazovirWheelSpins{5, 10, 15, 20, 30};

/// The jackpots of the tiers below grand, in twenty-fifths of the total bet; grand pays what its label shows.
inline constexpr std::array<int, 4> kViridiReDazovirJackpotLineBets{500, 1000, 2000, 4000};
inline constexpr Chips kViridiReDazovirGrandPool = 8'000'000'000;

// clang-format off
inline constexpr std::array<std::array<int, kViridiReDazovirWheelCells>, kViridiReDazovirWheelTiers> kViridiReDazovirWheel{{
    {0, 0, 0, 0, 8, 1, 0, 10, 2, 3, 1, 2, 0, 7, 5, 5, 2, 0, 6, 0, 5, 0, 0, 2, 2, 7, 0, 10, 0, 1, 0, 4, 1, 7, 5, 0, 0, 9, 5, 4, 9, 10, 3, 1, 6, 9, 0, 4, 3, 0, 4, 3, 4, 8, 3, 8, 0, 6, 0, 0},
    {9, 2, 0, 1, 0, 0, 8, 5, 3, 0, 0, 7, 6, 3, 4, 5, 10, 9, 4, 0, 7, 0, 0, 0, 0, 0, 7, 0, 1, 4, 2, 3, 0, 9, 6, 6, 10, 0, 5, 4, 10, 2, 0, 4, 1, 8, 0, 3, 0, 0, 5, 5, 0, 3, 1, 1, 2, 0, 8, 2},
    {2, 8, 3, 8, 3, 0, 3, 7, 10, 2, 0, 0, 4, 1, 0, 4, 0, 1, 0, 8, 3, 0, 9, 0, 0, 7, 1, 9, 5, 4, 10, 0, 7, 0, 4, 6, 0, 6, 5, 2, 5, 2, 2, 0, 1, 6, 0, 5, 4, 0, 0, 9, 5, 0, 10, 3, 1, 0, 0, 0},
    {9, 5, 0, 0, 8, 10, 7, 9, 8, 0, 5, 0, 1, 1, 9, 0, 7, 0, 4, 0, 5, 1, 6, 0, 0, 10, 1, 2, 3, 0, 6, 0, 5, 1, 3, 4, 3, 3, 3, 0, 0, 10, 6, 2, 0, 0, 7, 5, 0, 2, 4, 8, 4, 0, 0, 4, 2, 2, 0, 0},
    {0, 10, 0, 0, 7, 0, 9, 4, 2, 6, 8, 2, 5, 0, 6, 8, 0, 0, 5, 7, 4, 9, 0, 4, 10, 7, 0, 8, 1, 1, 0, 0, 0, 4, 2, 0, 3, 3, 1, 0, 0, 5, 5, 3, 4, 1, 9, 0, 3, 0, 0, 1, 0, 2, 3, 6, 10, 5, 0, 2},
}};
// clang-format on

/// What a chip cell pays at a total bet: the twenty-fifth first, as the machine shows it.
constexpr Chips viridiReDazovirChips(int tier, int code, Chips totalBet) {
    return totalBet / 25 * kViridiReDazovirChipMultiples.at(tier).at(code - 1);
}

/// The pool as the machine keeps it from a spin's answer: ninety-eight in a hundred, in single precision.
inline Chips viridiReDazovirAnsweredPool(Chips pool) {
    return static_cast<Chips>(static_cast<float>(pool) * 0.98F);
}

/// What the label of the grand jackpot shows for a pool at a total bet, in single precision as the machine shows it.
inline Chips viridiReDazovirJackpotLabel(Chips pool, Chips totalBet) {
    const float rate = static_cast<float>(totalBet) / 10'000'000.0F;
    const auto shown = static_cast<Chips>(static_cast<float>(pool) * rate);
    return static_cast<Chips>(static_cast<float>(shown) * 0.65F);
}

}  // namespace vorpa::rules
