#include "Classes/TopBar/SupportCenter.h"
#include "Classes/TopBar/TopMenu.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerRoomClasses(LayoutRegistry& registry) {
    registry.add<SupportCenter>("SupportCenter");
    registry.add<TopMenu>("TopMenu");
}

}  // namespace vorpa
