/*
 * Holds the ways from one screen to another that several places share: web pages, popups, the
 * machine room and the lobby's carousel. Addresses and switches come from `GameInfo` at each call,
 * so a changed value counts from the next call on. A page that fails to open ends in a message
 * box.
 */
#include "Classes/Widgets/Navigation.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Platform/Address.h"

namespace vorpa {

std::string_view layouts::chipPlans() {
    return GameInfo::geti("chip_plan_sale") == 1 ? "res/Popup/chip_plans_special.lytb" : "res/Popup/chip_plans.lytb";
}

// The key is built from the lobby position: a machine at position 7 reads `slot7`. The number is
// cast unchecked, so a switch over the result needs a branch for unnamed values.
rules::LobbyState lobbyStateOf(SlotKind machine) {
    const int position = rules::machineEntry(machine).lobbyPosition;
    return static_cast<rules::LobbyState>(GameInfo::geti(fmt::format("slot{}", position)));
}

MachineCarousel* liveCarousel() {
    return dynamic_cast<MachineCarousel*>(GameInfo::getInstance().slotScrollLayer);
}

void openPage(PageReward page) {
    openOutside(GameInfo::get(page == PageReward::Review ? "play_store" : "facebook_page"));
}

void openOutside(std::string_view address) {
    if (!openAddress(address)) tellCannotOpen(address);
}

// An address without a query is kept whole, since `find` then gives `npos`. A page of 60 bytes is
// shown as its first 48 and three dots; one of exactly 48 stays as it is.
void tellCannotOpen(std::string_view address) {
    // Without its query, which may carry the player's key, and cut short, so that the box keeps its shape.
    constexpr std::size_t kShownLength = 48;
    const std::string_view page = address.substr(0, address.find('?'));
    std::string shown(page.substr(0, kShownLength));
    if (page.size() > kShownLength) shown += "...";
    showMessage(fmt::format("This page could not be opened here:\n{}", shown));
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
