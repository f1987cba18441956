#pragma once

#include <array>

#include "Rules/Chips.h"
#include "Rules/Tickets.h"

namespace vorpa::rules {

/// The three jackpot wheels share one pattern of segments, which each multiplies by its own unit.
struct JackpotWheel {
    Chips unit;
    Chips seed;  ///< What its jackpot starts from after a win.
};

struct JackpotSegment {
    int units;  ///< 0 on the jackpot's segment.
    int weight;
};

/// By ticket tier.
inline constexpr std::array<JackpotWheel, kTicketTierCount> kJackpotWheels{{
    {5'000, 2'500'000},
    {20'000, 10'000'000},
    {150'000, 75'000'000},
}};

inline constexpr int kJackpotSegmentCount = 36;
inline constexpr int kJackpotSegmentDegrees = 360 / kJackpotSegmentCount;
inline constexpr int kJackpotIndex = 0;

// clang-format off
/// By wheel index. The wheel turns clockwise, so segment i lies i steps counter-clockwise from the jackpot.
inline constexpr std::array<JackpotSegment, kJackpotSegmentCount> kJackpotSegments{{
    {0, 5},    {2, 45}, {10, 25}, {4, 40}, {20, 12}, {3, 45}, {8, 30}, {5, 40}, {15, 18},
    {50, 5},   {2, 45}, {10, 25}, {4, 40}, {30, 8},  {3, 45}, {8, 30}, {6, 35}, {12, 20},
    {100, 3},  {2, 45}, {10, 25}, {4, 40}, {20, 12}, {3, 45}, {8, 30}, {5, 40}, {15, 18},
    {50, 5},   {2, 45}, {10, 25}, {4, 40}, {30, 8},  {3, 45}, {8, 30}, {6, 35}, {12, 20},
}};
// clang-format on

/// What a segment other than the jackpot's pays.
constexpr Chips jackpotWheelPrize(int tier, int index) {
    return kJackpotWheels[tier].unit * kJackpotSegments[index].units;
}

}  // namespace vorpa::rules
