#pragma once

#include <span>
#include <utility>

#include "Rules/LobbyRewards.h"
#include "Server/Request.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {

// Something that lies in the lobby to be picked up, as the coin and the hat do. On its occasions the lobby is told
// which of the prizes lies there, numbered from 1 and drawn by `weights`, and 0 on other visits. `event` is the
// feature's own record of it.

inline void offerFloorPrize(Request& request, Json& response, int& event, Occasion occasion,
                            std::span<const int> weights, const char* member) {
    event = isDue(request.player, occasion) ? static_cast<int>(request.random.weighted(weights)) + 1 : 0;
    response[member] = event;
}

/// Pays the prize that lies there, once. The answer has no record: the client adds "chip" to whatever it holds.
inline Json pickUpFloorPrize(Request& request, int& event, std::span<const Chips> prizes, const char* refusal) {
    const Chips prize = rules::prizeOfEvent(prizes, std::exchange(event, 0));
    require(prize > 0, refusal);
    request.player.credit(prize);
    return {{"chip", prize}};
}

}  // namespace vorpa::server
