#include "Classes/Games/MachineScenes.h"

#include "Engine/Director.h"

namespace vorpa {
namespace {

const MachineScenes::Factory* findFactory(SlotKind kind) {
    const auto& factories = director().service<MachineScenes>().factories;
    const auto found = factories.find(kind);
    return found == factories.end() ? nullptr : &found->second;
}

}  // namespace

Ref<Scene> createMachineScene(SlotKind kind) {
    const MachineScenes::Factory* factory = findFactory(kind);
    return factory ? factory->createScene(*factory->description) : nullptr;
}

const MachineDescription* findMachineDescription(SlotKind kind) {
    const MachineScenes::Factory* factory = findFactory(kind);
    return factory ? factory->description : nullptr;
}

}  // namespace vorpa
