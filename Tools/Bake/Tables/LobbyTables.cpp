/*
 * Copies the machine catalogue and the lobby's reward constants from the game rules into the
 * shared tables, so that both come from one source.
 */
#include "Rules/LobbyRewards.h"
#include "Rules/MachineCatalogue.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// `machines` is the catalogue in the order of the lobby.
void addLobbyTables(Value& tables) {
    for (int position = 0; position < kMachineCount; ++position) {
        // The pointer is followed unchecked, so every position below `kMachineCount` must have a
        // machine.
        const rules::MachineEntry& machine = *rules::machineAtLobbyPosition(position);
        // Since each inner pair begins with a text, the braces build a map, not a list of pairs.
        tables["machines"].push_back({{"kind", toInt(machine.kind)},
                                      {"title", machine.title},
                                      {"image", machine.slotImgName},
                                      {"folder", machine.folder},
                                      {"loadingPicture", machine.loadingPicture},
                                      {"hasPackage", machine.hasPackage()},
                                      {"hasJackpot", machine.hasJackpotLabel()}});
    }
    tables["lobbyChipRewards"] = rules::kLobbyChipRewards;
    tables["razaHatPrizes"] = rules::kRazaHatPrizes;
    tables["likeUsReward"] = rules::kLikeUsReward;
}

}  // namespace vorpa::bake
