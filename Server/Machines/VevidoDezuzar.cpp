/*
 * Builds one wild-pattern machine from its rules on the first call.
 */
#include "Rules/Machines/ZezadivEze.h"
#include "Server/Machines/WildPatternMachine.h"

namespace vorpa::server {

const Machine& vevidoDezuzarMachine() {
    static const WildPatternMachine machine(rules::kVevidoDezuzar);
    return machine;
}

}  // namespace vorpa::server
