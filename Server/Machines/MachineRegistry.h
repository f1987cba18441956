#pragma once

#include <vector>

#include "Rules/SlotKind.h"

namespace vorpa::server {

class Machine;

/// Null for a machine that the server cannot play. The lobby lists those as coming soon.
const Machine* findMachine(SlotKind kind);

inline bool isBuilt(SlotKind kind) {
    return findMachine(kind) != nullptr;
}

std::vector<SlotKind> builtMachines();

}  // namespace vorpa::server
