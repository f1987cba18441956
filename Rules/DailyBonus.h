#pragma once

#include <array>
#include <cstdint>

#include "Rules/Chips.h"

namespace vorpa::rules {

/// One segment of the Vorpa bonus wheels: the outer wheel pays chips and the inner one multiplies them.
struct DailySegment {
    int value;
    int weight;
};

inline constexpr int kDailySegmentCount = 8;
inline constexpr int kDailySegmentDegrees = 360 / kDailySegmentCount;

/// By wheel index. The wheels turn clockwise, so segment i lies i steps counter-clockwise from the pointer. Index 0 is
/// the top of both, which together make the maximum prize.
inline constexpr std::array<DailySegment, kDailySegmentCount> kDailyChipSegments{{
    {20'000, 3},
    {2'000, 30},
    {5'000, 20},
    {3'000, 26},
    {8'000, 10},
    {2'500, 28},
    {10'000, 6},
    {4'000, 22},
}};

inline constexpr std::array<DailySegment, kDailySegmentCount> kDailyMultiplierSegments{{
    {10, 2},
    {1, 40},
    {2, 18},
    {1, 40},
    {3, 10},
    {1, 40},
    {5, 4},
    {2, 18},
}};

/// What the wheels pay, before the bonuses on top.
constexpr Chips dailyWheelWin(int chipIndex, int multiplierIndex) {
    return Chips{kDailyChipSegments[chipIndex].value} * kDailyMultiplierSegments[multiplierIndex].value;
}

inline constexpr Chips kDailyLevelBonus = 200;  ///< for each level
/// A bought second spin adds this share of its wheel win, in percent.
inline constexpr int kDailyRespinPercent = 50;

/// The VIP part of the bonus, worked out as the game has always shown it: in single precision, truncated.
constexpr Chips dailyVipBonus(Chips sum, Chips percent) {
    return static_cast<Chips>(static_cast<float>(sum) * (static_cast<float>(percent) / 100.0f));
}

}  // namespace vorpa::rules
