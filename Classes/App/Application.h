#pragma once

#include <string>

#include "Engine/Base/Subscription.h"

namespace vorpa {

/// The game as the host sees it. The host makes a director, provides its services, fills in `gameSettings()` and
/// calls `Application::launch()`; from then on it steps the director and calls Classes/App/HostEntries.h.
class Application {
public:
    /// Starts the plug-ins, the search paths, the layout classes and the first scene. Once in a run.
    static void launch();

private:
    void listenForPushes();

    Subscription _pushes;
};

}  // namespace vorpa
