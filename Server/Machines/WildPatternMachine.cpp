#include "Server/Machines/WildPatternMachine.h"

#include "Rules/Machines/ZezadivEze.h"

namespace vorpa::server {

rules::Stops WildPatternMachine::drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const {
    // Full letters stand at one set of stops only: one spin in ten million would find them by chance.
    if (wanted == OutcomeClass::FreeSpins && !spin.isFree) return rules::kZezadivEzeTriggerStops;
    return Machine::drawStops(spin, wanted, random);
}

Numbers WildPatternMachine::drawMembers(const Spin& spin, Random& random) const {
    if (!spin.isFree) return {};
    return {{"comet", random.between(0, rules::kWildPatternCount - 1)}};
}

void WildPatternMachine::applyFeature(const Spin& spin, Outcome& outcome) const {
    if (spin.isFree) rules::applyWildPattern(outcome.window, outcome.member("comet"));
}

void WildPatternMachine::judge(const Spin& spin, Outcome& outcome) const {
    if (spin.isFree && !rules().retriggers) return;
    for (int column = 0; column < outcome.window.columns(); ++column) {
        if (!rules::isFullOfItsLetter(outcome.window, column)) return;
    }
    outcome.freeSpinsWon = kFreeSpinsPerAward;
}

}  // namespace vorpa::server
