/*
 * Hands out the one `WildPatternMachine` with the `kZezadivEze` rules, built on first call.
 */
#include "Rules/Machines/ZezadivEze.h"

#include "Server/Machines/WildPatternMachine.h"

namespace vorpa::server {

const Machine& zezadivEzeMachine() {
    static const WildPatternMachine machine(rules::kZezadivEze);
    return machine;
}

}  // namespace vorpa::server
