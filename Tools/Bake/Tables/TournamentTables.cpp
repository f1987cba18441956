#include "Rules/MachineCatalogue.h"
#include "Rules/Tournaments.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// `tournamentEntries` are the machines of the tournament lobby in its order, with the names of their members.
void addTournamentTables(Value& tables) {
    for (const rules::TournamentEntry& entry : rules::kTournamentEntries) {
        tables["tournamentEntries"].push_back({{"kind", toInt(entry.kind)},
                                               {"member", entry.member},
                                               {"image", rules::machineEntry(entry.kind).slotImgName}});
    }
    tables["tournamentShares"] = rules::kTournamentShares;
}

}  // namespace vorpa::bake
