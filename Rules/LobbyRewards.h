#pragma once

#include <array>
#include <span>

#include "Rules/Chips.h"

namespace vorpa::rules {

inline constexpr Chips kLikeUsReward = 100'000;

/// What the coin in the lobby pays, for the "lobby_chip_event" 1 to 4.
inline constexpr std::array<Chips, 4> kLobbyChipRewards{25'000, 10'000, 3'000, 1'000};
/// What the hat in the lobby holds, for the "raza_hat_event" 1 to 4.
inline constexpr std::array<Chips, 4> kRazaHatPrizes{25'000, 10'000, 3'000, 1'000};

/// The prize of a lobby event numbered from 1; 0 for any other event.
constexpr Chips prizeOfEvent(std::span<const Chips> prizes, int event) {
    return event >= 1 && event <= std::ssize(prizes) ? prizes[event - 1] : 0;
}

constexpr Chips lobbyChipReward(int event) {
    return prizeOfEvent(kLobbyChipRewards, event);
}

constexpr Chips razaHatPrize(int event) {
    return prizeOfEvent(kRazaHatPrizes, event);
}

}  // namespace vorpa::rules
