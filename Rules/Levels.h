#pragma once

#include <array>
#include <cstdint>

#include "Rules/Chips.h"

namespace vorpa::rules {

/// Seats a new player in the bronze tier of every machine, with well over a hundred of its lowest bets.
inline constexpr Chips kStartingBalance = 5'000'000;

/// What a share to the social network pays.
inline constexpr Chips kShareBonus = 2'000;
/// A run of free spins that was won this many spins, or more, may be shared.
inline constexpr int kSharedFreeSpinRun = 10;

inline constexpr int kMaxLevel = 100;

/// The experience at which each level begins, by level; a chip bet is one point. Level 2 is twenty bronze spins away.
/// The entry past the last level is never reached: it gives the top level an end to show.
inline constexpr auto kLevelStarts = [] {
    std::array<std::int64_t, kMaxLevel + 2> starts{};
    for (std::int64_t level = 1; level <= kMaxLevel; ++level) {
        starts[level + 1] = starts[level] + 500'000 * level + 5'000 * (level - 1) * (level - 1) * (level - 1);
    }
    return starts;
}();

constexpr int levelOf(std::int64_t experience) {
    int level = 1;
    while (level < kMaxLevel && experience >= kLevelStarts[level + 1]) {
        ++level;
    }
    return level;
}

/// The reward for rising from one level to another, every level between them included.
constexpr Chips levelUpBonus(int from, int to) {
    Chips bonus = 0;
    for (int level = from + 1; level <= to; ++level) {
        bonus += Chips{25'000} * level;
    }
    return bonus;
}

}  // namespace vorpa::rules
