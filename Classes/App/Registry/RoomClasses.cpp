/*
 * Links the names that layouts use for the slot lobby, its scene and info popup, the top menu and
 * the support centre to their classes.
 */
#include "Classes/Rooms/SlotLobby.h"
#include "Classes/Rooms/SlotLobbyInfoPopup.h"
#include "Classes/Rooms/SlotLobbyScene.h"
#include "Classes/TopBar/SupportCenter.h"
#include "Classes/TopBar/TopMenu.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerRoomClasses(LayoutRegistry& registry) {
    registry.add<SlotLobby>("SlotLobby");
    registry.add<SlotLobbyInfoPopup>("SlotLobbyInfoPopup");
    registry.add<SlotLobbyScene>("SlotLobbyScene");
    registry.add<SupportCenter>("SupportCenter");
    registry.add<TopMenu>("TopMenu");
}

}  // namespace vorpa
