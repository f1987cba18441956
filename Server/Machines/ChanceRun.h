#pragma once

#include "Server/Machines/Machine.h"

namespace vorpa::server {

/// A run of featureless paid spins that a featureless one begins now and then, kept over visits, whose last spin wins
/// free spins. The answer tells it on from the spin that begins it to the one before its last.
struct ChanceRun {
    /// The answer's flag of the run.
    const char* member;
    /// Kept: the spins of the run still to come, its last one among them.
    const char* left;
    /// Drawn for every paid spin and never sent: whether a featureless one begins the run.
    const char* roll;
    /// One featureless paid spin in this many begins a run.
    int odds = 500;
    /// A run has this many spins after the one that begins it, and up to `lengths - 1` more.
    int shortest = 2;
    int lengths = 3;

    int leftOf(const MachineState& state) const {
        const auto found = state.kept.find(left);
        return found == state.kept.end() ? 0 : static_cast<int>(found->second);
    }

    int leftOf(const Spin& spin) const { return spin.isFree || spin.isRespin ? 0 : leftOf(spin.state); }

    bool isLast(const Spin& spin) const { return leftOf(spin) == 1; }
    bool isWithin(const Spin& spin) const { return leftOf(spin) > 1; }

    /// In the run nothing else comes until its last spin, which wins free spins.
    Odds oddsOf(const Spin& spin, const Odds& odds) const {
        if (isLast(spin)) return {.freeSpins = 1};
        if (!isWithin(spin)) return odds;
        return {.loss = odds.loss, .smallWin = odds.smallWin, .goodWin = odds.goodWin, .bigWin = odds.bigWin};
    }

    void draw(const Spin& spin, Random& random, Numbers& members) const {
        const bool rolls = !spin.isFree && !spin.isRespin && random.between(1, odds) == 1;
        members[roll] = rolls ? 1 : 0;
    }

    /// Tells the run in the answer; `isFeatureless` is whether the spin has come to nothing but its lines.
    void judge(const Spin& spin, Outcome& outcome, bool isFeatureless) const {
        const int spinsLeft = leftOf(spin);
        const bool begins =
            !spin.isFree && !spin.isRespin && spinsLeft == 0 && isFeatureless && outcome.member(roll) == 1;
        outcome.members.erase(roll);
        outcome.members[member] = begins || spinsLeft > 1 ? 1 : 0;
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const {
        if (spin.isFree || spin.isRespin) return;
        const int spinsLeft = leftOf(state);
        if (spinsLeft > 0) {
            state.kept[left] = spinsLeft - 1;
        } else if (outcome.member(member) == 1) {
            state.kept[left] = shortest + state.paidSpins % lengths;
        }
    }
};

}  // namespace vorpa::server
