/*
 * Picks layouts and lobby states from the values in `GameInfo`, and puts the machine room on the
 * stage.
 */
#include "Classes/Lobby/Navigation.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Scene/Scene.h"

namespace vorpa {

std::string_view layouts::chipPlans() {
    return GameInfo::geti("chip_plan_sale") == 1 ? "res/Popup/chip_plans_special.lytb" : "res/Popup/chip_plans.lytb";
}

// The state is stored by lobby position, not by kind: a machine at position 3 reads "slot3".
rules::LobbyState lobbyStateOf(SlotKind machine) {
    const int position = rules::machineEntry(machine).lobbyPosition;
    return static_cast<rules::LobbyState>(GameInfo::geti(fmt::format("slot{}", position)));
}

void openMachineRoom() {
    director().replaceScene(create<Scene>(readLayout("res/MainUi/SlotLobbyScene.lytb")));
}

}  // namespace vorpa
