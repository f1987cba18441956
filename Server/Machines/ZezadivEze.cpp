#include "Rules/Machines/ZezadivEze.h"

#include "Server/Machines/WildPatternMachine.h"

namespace vorpa::server {

const Machine& zezadivEzeMachine() {
    static const WildPatternMachine machine(rules::kZezadivEze, kLetterPaidOdds, kLetterFreeOdds);
    return machine;
}

}  // namespace vorpa::server
