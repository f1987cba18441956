#pragma once

#include <array>

#include "Rules/Chips.h"

namespace vorpa::rules {

/// One segment of the wheel of luck: what it multiplies the bet by, in tenths, and how often it comes up.
struct LuckSegment {
    int tenths;
    int weight;
};

inline constexpr int kLuckSegmentCount = 10;
inline constexpr std::array<Chips, 4> kLuckBets{10'000, 20'000, 30'000, 50'000};

/// By wheel index. The wheel turns clockwise, so segment i lies i steps counter-clockwise from the pointer.
/// Index 0 is the top prize. On average the wheel gives back a little more than the bet.
inline constexpr std::array<LuckSegment, kLuckSegmentCount> kLuckSegments{{
    {100, 2},
    {5, 18},
    {15, 14},
    {3, 16},
    {20, 8},
    {5, 18},
    {30, 5},
    {10, 14},
    {50, 3},
    {2, 12},
}};

constexpr Chips luckWin(Chips bet, int index) {
    return bet * kLuckSegments[index].tenths / 10;
}

inline constexpr int kRedOrBlueCards = 3;
/// By the number of right guesses.
inline constexpr std::array<Chips, kRedOrBlueCards + 1> kRedOrBlueWins{1'000, 5'000, 15'000, 50'000};

inline constexpr int kStampDays = 7;
/// From the stamp of this day on, counted from 0, the card offers to share the series.
inline constexpr int kFirstSharedStampDay = 5;
inline constexpr std::array<Chips, kStampDays> kStampRewards{5'000, 10'000, 15'000, 25'000, 40'000, 60'000, 100'000};

}  // namespace vorpa::rules
