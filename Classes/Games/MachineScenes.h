#pragma once

#include <map>

#include "Engine/Scene/Scene.h"
#include "Rules/SlotKind.h"

namespace vorpa {

struct MachineDescription;

/// How each machine is opened. The application fills this service, so that nothing else has to know a machine.
struct MachineScenes {
    struct Factory {
        const MachineDescription* description;
        Ref<Scene> (*createScene)(const MachineDescription&);
    };

    std::map<SlotKind, Factory> factories;
};

/// Null for a machine that is not built, or whose layout cannot be read.
Ref<Scene> createMachineScene(SlotKind kind);

}  // namespace vorpa
