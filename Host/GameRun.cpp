/*
 * Builds the director first, since the services are registered through `director()`, and then
 * fills in the settings for the server. The host, store and social network are also kept as plain
 * pointers for the accessors.
 */
#include "Host/GameRun.h"

#include "Classes/Core/GameSettings.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/PackageInstaller.h"
#include "Host/PracticeStoreDialog.h"

namespace vorpa {

namespace {

// The returned pointer does not own the service, so it is valid only while the director keeps its
// share.
template <class Interface, class Service = Interface, class... Args>
Service* provide(const Args&... args) {
    const auto service = std::make_shared<Service>(args...);
    director().provide<Interface>(service);
    return service.get();
}

}  // namespace

GameRun::GameRun(const Setup& setup) : _director(setup.director) {
    provide<Files>(installedShareFolder(), setup.dataFolder);
    removeUnfinishedInstalls(setup.dataFolder);
    provide<AddressOpener>(setup.opener);
    _host = provide<DesktopHost>(setup.onHostCall);
    _store = provide<PurchasePlugin, PracticeStore>(setup.cipherKey);
    _socialNetwork = provide<SocialPlugin, PracticeSocialNetwork>(setup.serverUrl);
    gameSettings() = GameSettings::forServer(setup.serverUrl, setup.cipherKey);
}

void GameRun::pressBackKey() {
    const Scene* scene = director().runningScene();
    // Without a running scene there is no dialog, and the key goes to the director.
    if (auto* dialog = scene ? scene->childOfType<PracticeStoreDialog>() : nullptr) return dialog->close(false);
    director().pressBackKey();
}

}  // namespace vorpa
