#include "Rules/Machines/DazariZuru.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

constexpr const char* kHits = "hits";
constexpr const char* kFourfold = "fourfold";

/// Three high symbols on the middle reel give a respin, in which that reel stands as one superwild. In free spins the
/// sword strikes the dragon, whose death adds spins and makes the wins of the rest of the run fourfold.
class DazariZuruMachine : public Machine {
public:
    using Machine::Machine;

protected:
    Odds oddsOf(const Spin& spin) const override {
        Odds odds = Machine::oddsOf(spin);
        // A respin brings no free spins and no further respin.
        if (spin.isRespin) odds.freeSpins = odds.feature = 0;
        return odds;
    }

    void applyFeature(const Spin& spin, Outcome& outcome) const override {
        if (spin.isRespin) rules::applySuperwild(outcome.window);
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        Machine::judge(spin, outcome);
        if (spin.isFree && isDragonDead(spin.state)) outcome.pay *= rules::kDragonFactor;
        outcome.givesRespin = !spin.isRespin && outcome.freeSpinsWon == 0 && rules::winsSuperwildRespin(outcome.window);
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        if (!spin.isFree || isDragonDead(state)) return;
        if (!rules::winsWith(rules(), outcome.window, outcome.lines, rules::kGram)) return;
        if (++state.counters[kHits] < rules::kDragonLives) return;
        state.counters[kFourfold] = 1;
        state.freeSpins += rules::kSpinsForTheDragon;
    }

private:
    static bool isDragonDead(const MachineState& state) {
        const auto found = state.counters.find(kFourfold);
        return found != state.counters.end() && found->second == 1;
    }
};

}  // namespace

const Machine& dazariZuruMachine() {
    static const DazariZuruMachine machine(
        rules::kDazariZuru,
        {.loss = 600, .smallWin = 230, .goodWin = 120, .bigWin = 11, .feature = 20, .freeSpins = 20},
        {.loss = 300, .smallWin = 300, .goodWin = 330, .bigWin = 40},
        {{"multiply", rules::kLeastMultiplier, rules::kMostMultiplier}});
    return machine;
}

}  // namespace vorpa::server
