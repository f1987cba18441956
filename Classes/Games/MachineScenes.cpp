/*
 * Looks up the factory registered for a kind of machine and gives it its own description to build
 * from.
 */
#include "Classes/Games/MachineScenes.h"

#include "Engine/Director.h"

namespace vorpa {

Ref<Scene> createMachineScene(SlotKind kind) {
    const auto& factories = director().service<MachineScenes>().factories;
    const auto found = factories.find(kind);
    return found == factories.end() ? nullptr : found->second.createScene(*found->second.description);
}

}  // namespace vorpa
