#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "Rules/Chips.h"

namespace vorpa::rules {

/// Every bet that can be placed on one line.
inline constexpr std::array<Chips, 21> kLineBets{5,     25,    50,    75,    100,    250,    500,
                                                 750,   1000,  1250,  2500,  5000,   7500,   10000,
                                                 12500, 15000, 25000, 50000, 100000, 200000, 400000};

inline constexpr int kLowestTier = -1;
inline constexpr int kHighestTier = 2;

/// The line bets of a tier, from its default up. A tier that does not exist counts as the nearest that does.
constexpr std::span<const Chips> lineBetsOf(int tier) {
    constexpr std::array<std::size_t, 5> kBandStarts{0, 8, 12, 16, kLineBets.size()};
    const auto band = static_cast<std::size_t>(std::clamp(tier, kLowestTier, kHighestTier) - kLowestTier);
    return std::span{kLineBets}.subspan(kBandStarts[band], kBandStarts[band + 1] - kBandStarts[band]);
}

constexpr bool isLineBet(Chips lineBet) {
    return std::ranges::binary_search(kLineBets, lineBet);
}

constexpr bool isLineBetOf(int tier, Chips lineBet) {
    return std::ranges::binary_search(lineBetsOf(tier), lineBet);
}

constexpr int tierOfLineBet(Chips lineBet) {
    int tier = kLowestTier;
    while (tier < kHighestTier && lineBet > lineBetsOf(tier).back())
        ++tier;
    return tier;
}

/// The bet tier that a balance affords at a machine of `lines` lines.
constexpr int tierOfBalance(Chips balance, int lines) {
    if (balance >= lines * Chips{1'250'000}) return 2;
    if (balance >= lines * Chips{375'000}) return 1;
    return balance >= lines * Chips{50'000} ? 0 : -1;
}

}  // namespace vorpa::rules
