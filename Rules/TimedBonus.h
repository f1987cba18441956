#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vorpa::rules {

/// The free bonuses that come back after a wait.
enum class TimedBonus { Daily, Quick, WheelOfLuck, RedOrBlue };

/// How long one of them makes the player wait, in seconds.
struct Cooldown {
    TimedBonus bonus;
    std::string_view member;  ///< The member of an answer that carries the seconds left.
    int seconds;
    int firstSeconds;  ///< A new player's wait.
};

/// The daily wheel opens by itself, so it keeps out of a new player's first minutes.
inline constexpr std::array<Cooldown, 4> kCooldowns{{
    {TimedBonus::Daily, "daily_bonus", 43'200, 600},
    {TimedBonus::Quick, "quick_bonus", 900, 0},
    {TimedBonus::WheelOfLuck, "wheel_of_luck", 21'600, 0},
    {TimedBonus::RedOrBlue, "red_or_blue", 10'800, 0},
}};

constexpr const Cooldown& cooldownOf(TimedBonus bonus) {
    return kCooldowns[static_cast<std::size_t>(bonus)];
}

}  // namespace vorpa::rules
