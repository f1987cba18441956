#include "Classes/App/Registry/Registry.h"

#include "Classes/Core/Sounds.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

// Each area's function is in a file of its own beside this one, so a change to a screen recompiles only its area.
void registerLobbyClasses(LayoutRegistry& registry);
void registerRoomClasses(LayoutRegistry& registry);
void registerWidgetClasses(LayoutRegistry& registry);
void registerJackpotClasses(LayoutRegistry& registry);
void registerPanelClasses(LayoutRegistry& registry);
void registerMachines(LayoutRegistry& registry);
void registerSocialClasses(LayoutRegistry& registry);
void registerStoreClasses(LayoutRegistry& registry);
void registerBonusClasses(LayoutRegistry& registry);
void registerTournamentClasses(LayoutRegistry& registry);

void initNodeLoader() {
    const std::string effects[] = {sounds::kPopupOpen, sounds::kButton, sounds::kCoin};
    ZvAudioEngine::getInstance().preloadEffects(effects);

    LayoutRegistry& registry = layoutRegistry();
    registerLobbyClasses(registry);
    registerRoomClasses(registry);
    registerWidgetClasses(registry);
    registerJackpotClasses(registry);
    registerPanelClasses(registry);
    registerMachines(registry);
    registerSocialClasses(registry);
    registerStoreClasses(registry);
    registerBonusClasses(registry);
    registerTournamentClasses(registry);
}

}  // namespace vorpa
