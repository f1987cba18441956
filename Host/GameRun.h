#pragma once

#include <filesystem>

#include "Engine/Director.h"
#include "Engine/Platform/Address.h"
#include "Host/DesktopHost.h"
#include "Host/PracticeSocialNetwork.h"
#include "Host/PracticeStore.h"

namespace vorpa {

/// One run of the game with all that the desktop host gives it. The window and the pilot both step this.
class GameRun {
public:
    struct Setup {
        std::filesystem::path dataFolder;
        std::string serverUrl;
        std::string cipherKey;
        Director::Settings director;
        AddressOpener opener;
        DesktopHost::Observer onHostCall;
    };

    /// Everything is in place afterwards, and may still be changed before `Application::launch()`.
    explicit GameRun(const Setup& setup);

    /// The store's dialog takes the key while it is open, as a device's would; otherwise the game gets it.
    static void pressBackKey();

    DesktopHost& host() const { return *_host; }
    PracticeStore& store() const { return *_store; }
    PracticeSocialNetwork& socialNetwork() const { return *_socialNetwork; }

private:
    Director _director;
    DesktopHost* _host;
    PracticeStore* _store;
    PracticeSocialNetwork* _socialNetwork;
};

}  // namespace vorpa
