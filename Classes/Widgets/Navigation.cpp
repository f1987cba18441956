#include "Classes/Widgets/Navigation.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/OpenPopup.h"

namespace vorpa {

std::string_view layouts::chipPlans() {
    return GameInfo::geti("chip_plan_sale") == 1 ? "res/Popup/chip_plans_special.lytb" : "res/Popup/chip_plans.lytb";
}

rules::LobbyState lobbyStateOf(SlotKind machine) {
    const int position = rules::machineEntry(machine).lobbyPosition;
    return static_cast<rules::LobbyState>(GameInfo::geti(fmt::format("slot{}", position)));
}

void openMachineRoom() {
    openScene(scenes::kMachineRoom);
}

}  // namespace vorpa
