#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorpa::rules {

/// One rank of the VIP club and its benefits.
struct VipLevel {
    std::string_view name;
    std::int64_t points;    ///< The VIP points at which it begins.
    int chipPercent;        ///< A store package's chips, in percent of its plain size.
    int pointMultiplier;    ///< Of the VIP points that a purchase earns.
    int dailyBonusPercent;  ///< Added on top of the Vorpa bonus.
    int pushMultiplier;     ///< Of a push gift.
    int quickBonusPercent;  ///< Added on top of the quick bonus.
    bool hasSupportService;
};

inline constexpr std::array<VipLevel, 7> kVipLevels{{
    {"Bronze", 0, 100, 1, 0, 1, 0, false},
    {"Silver", 150, 120, 2, 10, 2, 10, false},
    {"Gold", 1'500, 150, 3, 25, 3, 25, false},
    {"Platinum", 10'000, 200, 4, 50, 4, 50, true},
    {"Diamond", 50'000, 250, 5, 75, 5, 75, true},
    {"RoyalDiamond", 200'000, 300, 6, 100, 6, 100, true},
    {"BlackDiamond", 750'000, 400, 7, 150, 7, 150, true},
}};

inline constexpr int kTopVipLevel = static_cast<int>(kVipLevels.size()) - 1;

constexpr int vipLevelOf(std::int64_t points) {
    int level = 0;
    while (level < kTopVipLevel && points >= kVipLevels[level + 1].points) {
        ++level;
    }
    return level;
}

inline constexpr int kVipPointsPerDollar = 10;

/// What a purchase earns. The price counts in whole dollars, to the nearest.
constexpr int vipPointsFor(int priceCents, const VipLevel& level) {
    return (priceCents + 50) / 100 * kVipPointsPerDollar * level.pointMultiplier;
}

}  // namespace vorpa::rules
