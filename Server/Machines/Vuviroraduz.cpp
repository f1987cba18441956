#include "Rules/Machines/Vuviroraduz.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {

const Machine& vuviroraduzMachine() {
    static const Machine machine(rules::kVuviroraduz,
                                 {.loss = 600, .smallWin = 230, .goodWin = 120, .bigWin = 26, .freeSpins = 20},
                                 {.loss = 300, .smallWin = 300, .goodWin = 330, .bigWin = 50});
    return machine;
}

}  // namespace vorpa::server
