#include "Server/Machines/MachineRegistry.h"

#include <algorithm>
#include <initializer_list>

namespace vorpa::server {
namespace {

constexpr std::initializer_list<SlotKind> kMachines{};

}  // namespace

bool isBuilt(SlotKind kind) {
    return std::ranges::find(kMachines, kind) != kMachines.end();
}

}  // namespace vorpa::server
