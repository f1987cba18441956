#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Request.h"
#include "Server/ServedFiles.h"

namespace vorpa::server {

/// Each machine's lobby state and the version of its package.
void addMachineStates(Request& request, Json& response) {
    for (const rules::MachineEntry& machine : rules::kMachineCatalogue) {
        response[machine.lobbyStateMember] =
            isBuilt(machine.kind) ? rules::LobbyState::Plain : rules::LobbyState::ComingSoon;
        if (const auto version = request.files.packageVersion(machine.kind)) response[machine.versionKey] = *version;
    }
}

}  // namespace vorpa::server
