#include "Server/Machines/SharedPools.h"

#include <string>

#include "Rules/MachineCatalogue.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Request.h"

namespace vorpa::server {
namespace {

/// Of one machine. The pool is its seed and this, so that a new seed holds at once.
struct MachinePool {
    /// What paid spins have added, less what jackpots have taken.
    Chips sinceSeed = 0;

    VORPA_STATE(MachinePool, sinceSeed)
};

MachinePool& storedPool(StateBag& shared, SlotKind kind) {
    return shared.state<MachinePool>(std::to_string(toInt(kind)));
}

}  // namespace

Chips poolOf(StateBag& shared, SlotKind kind, const SharedPool& pool) {
    return pool.seed + storedPool(shared, kind).sinceSeed;
}

void feedPool(StateBag& shared, SlotKind kind, const SharedPool& pool, Chips totalBet) {
    storedPool(shared, kind).sinceSeed += pool.feedOf(totalBet);
}

void takeFromPool(StateBag& shared, SlotKind kind, Chips win) {
    Chips& sinceSeed = storedPool(shared, kind).sinceSeed;
    sinceSeed = SharedPool::afterWin(sinceSeed, win);
}

/// Each machine's shared pool, under the member that the lobby's label reads.
void addMachinePools(Request& request, Json& response) {
    for (const SlotKind kind : builtMachines()) {
        const std::optional<SharedPool> pool = findMachine(kind)->sharedPool();
        const std::string_view member = rules::machineEntry(kind).jackpotPoolKey;
        if (pool && !member.empty()) response[std::string(member)] = poolOf(request.shared, kind, *pool);
    }
}

}  // namespace vorpa::server
