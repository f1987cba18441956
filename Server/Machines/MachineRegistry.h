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

/// For a test: while it lives, `kind` plays `machine`, in place of its row or as a machine that has none yet.
class MachineStandIn {
public:
    MachineStandIn(SlotKind kind, const Machine& machine);
    ~MachineStandIn();
    MachineStandIn(const MachineStandIn&) = delete;
    MachineStandIn& operator=(const MachineStandIn&) = delete;

private:
    SlotKind _kind;
};

}  // namespace vorpa::server
