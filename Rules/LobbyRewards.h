#pragma once

#include <array>

#include "Rules/Chips.h"

namespace vorpa::rules {

inline constexpr Chips kLikeUsReward = 100'000;

/// What the coin in the lobby pays, for the "lobby_chip_event" 1 to 4.
inline constexpr std::array<Chips, 4> kLobbyChipRewards{25'000, 10'000, 3'000, 1'000};

/// 0 for any other event.
constexpr Chips lobbyChipReward(int event) {
    return event >= 1 && event <= std::ssize(kLobbyChipRewards) ? kLobbyChipRewards[event - 1] : 0;
}

}  // namespace vorpa::rules
