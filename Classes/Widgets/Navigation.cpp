#include "Classes/Widgets/Navigation.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Platform/Address.h"

namespace vorpa {

std::string_view layouts::chipPlans() {
    return GameInfo::geti("chip_plan_sale") == 1 ? "res/Popup/chip_plans_special.lytb" : "res/Popup/chip_plans.lytb";
}

rules::LobbyState lobbyStateOf(SlotKind machine) {
    const int position = rules::machineEntry(machine).lobbyPosition;
    return static_cast<rules::LobbyState>(GameInfo::geti(fmt::format("slot{}", position)));
}

MachineCarousel* liveCarousel() {
    return dynamic_cast<MachineCarousel*>(GameInfo::getInstance().slotScrollLayer);
}

void openPage(PageReward page) {
    openAddress(GameInfo::get(page == PageReward::Review ? "play_store" : "facebook_page"));
}

void visitPage(PageReward page, bool rewarded) {
    if (!GameInfo::getInstance().lobbyScene) return openPage(page);
    dispatch(events::kVisitPage, {.page = page, .rewarded = rewarded});
}

void openSupportCenter() {
    playButtonSound();
    openPopup(layouts::kSupportCenter);
}

void openMachineRoom() {
    openScene(scenes::kMachineRoom);
}

}  // namespace vorpa
