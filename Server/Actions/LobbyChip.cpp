#include <utility>

#include "Rules/LobbyRewards.h"
#include "Server/Request.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

/// By reward, from the largest.
constexpr std::array<int, rules::kLobbyChipRewards.size()> kWeights{2, 4, 3, 1};

struct LobbyCoin {
    int event = 0;  ///< 0 when no coin lies in the lobby
    VORPA_STATE(LobbyCoin, event)
};

}  // namespace

void addLobbyChip(Request& request, Json& response) {
    int& event = request.player.state<LobbyCoin>().event;
    event = isDue(request.player, Occasion::LobbyChip) ? static_cast<int>(request.random.weighted(kWeights)) + 1 : 0;
    response["lobby_chip_event"] = event;
}

Json receiveLobbyChip(Request& request) {
    const Chips reward = rules::lobbyChipReward(std::exchange(request.player.state<LobbyCoin>().event, 0));
    require(reward > 0, "This coin has already been collected.");
    request.player.credit(reward);
    return {{"chip", reward}};
}

}  // namespace vorpa::server
