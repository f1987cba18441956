#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorpa::rules {

/// A bet tier that earns tickets for the jackpot wheel. The rookie tier, -1, earns none.
struct TicketTier {
    std::string_view name;
    std::int64_t pointsPerTicket;
};

inline constexpr int kTicketTierCount = 3;

inline constexpr std::array<TicketTier, kTicketTierCount> kTicketTiers{{
    {"bronze", 5'000'000},
    {"silver", 20'000'000},
    {"gold", 150'000'000},
}};

/// The top bar has room for five tickets of a tier, and the jackpot wheel asks for them when five are held: the tier
/// earns no more until one is spent.
inline constexpr int kMostTicketsHeld = 5;

/// Makes a ticket about fifty spins at a tier's lowest bet.
inline constexpr int kTicketPointsPerChip = 4;

constexpr bool earnsTickets(int tier) {
    return tier >= 0 && tier < kTicketTierCount;
}

}  // namespace vorpa::rules
