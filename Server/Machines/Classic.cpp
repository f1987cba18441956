/*
 * Builds one machine from its rules and odds, at the first call, and shares it with every caller.
 */
#include "Rules/Machines/Classic.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {

const Machine& classicMachine() {
    // The paid spins' odds come before the free spins'; each set adds up to 1000.
    static const Machine machine(rules::kClassic,
                                 {.loss = 615, .smallWin = 226, .goodWin = 122, .bigWin = 17, .freeSpins = 20},
                                 {.loss = 350, .smallWin = 280, .goodWin = 300, .bigWin = 35, .freeSpins = 35});
    return machine;
}

}  // namespace vorpa::server
