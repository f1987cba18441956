#include "Rules/Machines/VevurAzedo.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {

// Three scatters in the middle row give five free spins, on strips without scatters. Paid spins at uniform stops
// return what they should, but a free spin there pays almost five total bets, so its classes are weighed down.
const Machine& vevurAzedoMachine() {
    static const Machine machine(rules::kVevurAzedo,
                                 {.loss = 81'313, .goodWin = 17'900, .bigWin = 19, .freeSpins = 768},
                                 {.loss = 437, .goodWin = 560, .bigWin = 3});
    return machine;
}

}  // namespace vorpa::server
