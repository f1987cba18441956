/*
 * Makes free spins reachable on the machines of letters. A paid spin that is to win them gets
 * fixed stops instead of drawn ones, a free spin has its window changed by the pattern drawn as
 * "comet", and `judge` awards free spins when all columns are full.
 */
#include "Server/Machines/WildPatternMachine.h"

#include "Rules/Machines/ZezadivEze.h"

namespace vorpa::server {

WildPatternMachine::WildPatternMachine(const rules::MachineRules& rules)
    : Machine(rules, {.loss = 600, .smallWin = 230, .goodWin = 120, .bigWin = 24, .freeSpins = 20},
              {.loss = 300, .smallWin = 300, .goodWin = 330, .bigWin = 50},
              {{.name = "comet", .lowest = 0, .highest = rules::kWildPatternCount - 1, .isOnlyInFreeSpins = true}}) {}

rules::Stops WildPatternMachine::drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const {
    // Full letters stand at one set of stops only: one spin in ten million would find them by chance.
    if (wanted == OutcomeClass::FreeSpins && !spin.isFree) return rules::kZezadivEzeTriggerStops;
    return Machine::drawStops(spin, wanted, random);
}

void WildPatternMachine::applyFeature(const Spin& spin, Outcome& outcome) const {
    if (spin.isFree) rules::applyWildPattern(outcome.window, outcome.member("comet"));
}

void WildPatternMachine::judge(const Spin& spin, Outcome& outcome) const {
    // Where the rules do not retrigger, full reels in a free spin win nothing more.
    if (spin.isFree && !rules().retriggers) return;
    // One column that falls short ends the check, and `freeSpinsWon` keeps the value it came with.
    for (int column = 0; column < outcome.window.columns(); ++column) {
        if (!rules::isFullOfItsLetter(outcome.window, column)) return;
    }
    outcome.freeSpinsWon = kFreeSpinsPerAward;
}

}  // namespace vorpa::server
