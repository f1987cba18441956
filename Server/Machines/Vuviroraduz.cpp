/*
 * Builds one plain `Machine` from its rules and two sets of odds, for paid and free spins, on
 * first call, and returns it.
 */
#include "Rules/Machines/Vuviroraduz.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {

const Machine& vuviroraduzMachine() {
    static const Machine machine(rules::kVuviroraduz,
                                 {.loss = 597, .smallWin = 230, .goodWin = 122, .bigWin = 27, .freeSpins = 20},
                                 {.loss = 300, .smallWin = 300, .goodWin = 330, .bigWin = 50});
    return machine;
}

}  // namespace vorpa::server
