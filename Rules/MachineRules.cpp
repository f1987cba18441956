#include "Rules/MachineRules.h"

#include <iterator>

namespace vorpa::rules {

Pay MachineRules::pay(Symbol symbol, int length) const {
    if (symbol < 0 || symbol >= std::ssize(pays)) return 0;
    return length < std::ssize(pays[symbol]) ? pays[symbol][length] : 0;
}

int MachineRules::multiplierOf(Symbol symbol, int drawnMultiplier) const {
    const auto found = multipliers.find(symbol);
    if (found == multipliers.end()) return 0;
    return found->second == kDrawnMultiplier ? drawnMultiplier : found->second;
}

}  // namespace vorpa::rules
