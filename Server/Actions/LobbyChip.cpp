#include "Rules/LobbyRewards.h"
#include "Server/FloorPrize.h"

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
    offerFloorPrize(request, response, request.player.state<LobbyCoin>().event, Occasion::LobbyChip, kWeights,
                    "lobby_chip_event");
}

Json receiveLobbyChip(Request& request) {
    return pickUpFloorPrize(request, request.player.state<LobbyCoin>().event, rules::kLobbyChipRewards,
                            "This coin has already been collected.");
}

}  // namespace vorpa::server
