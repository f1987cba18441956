#pragma once

#include "Server/Request.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {

/// A reward for a visit to one of the game's pages: the lobby offers it on its occasions until it has been paid, once
/// in a player's life. `State` is a feature's struct with the flags `offered` and `paid`.
template <class State>
void offerPageReward(Request& request, Json& response, Occasion occasion, const char* member) {
    auto& reward = request.player.state<State>();
    reward.offered = !reward.paid && isDue(request.player, occasion);
    response[member] = reward.offered;
}

/// The answer has no record: the client adds "chip" to whatever balance it holds.
template <class State>
Json payPageReward(Request& request, Chips chips, const char* refusal) {
    auto& reward = request.player.state<State>();
    require(reward.offered, refusal);
    reward = {.paid = true};
    request.player.credit(chips);
    return {{"chip", chips}};
}

}  // namespace vorpa::server
