#include "Rules/Machines/VeridaDerOdaver.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

namespace hansel = rules::hansel;

/// Turns Hansel and Gretel in paid spins, and fills the pot in free spins, before the lines are paid.
class HanselMachine : public Machine {
public:
    using Machine::Machine;

protected:
    Numbers drawMembers(const Spin& spin, Random& random) const override {
        if (!spin.isFree) return {};
        return {{"pot", random.between(0, hansel::kCandies - 1)}};
    }

    void applyFeature(const Spin& spin, Outcome& outcome) const override {
        rules::Window& window = outcome.window;
        if (spin.isFree) {
            for (const rules::Cell cell : hansel::candyWildsOf(window, outcome.member("pot"))) {
                window[cell] = hansel::kCandyWild;
            }
            window = hansel::countedInFreeSpins(window);
            return;
        }
        for (const rules::Cell cell : hansel::wildsOfHansel(window)) {
            window[cell] = hansel::kWild;
            outcome.hasFeature = true;
        }
    }
};

}  // namespace

const Machine& veridaDerOdaverMachine() {
    static const HanselMachine machine(rules::kVeridaDerOdaver,
                                       {.loss = 475, .smallWin = 250, .goodWin = 220, .feature = 30, .freeSpins = 25},
                                       {.loss = 150, .smallWin = 250, .goodWin = 550, .bigWin = 50});
    return machine;
}

}  // namespace vorpa::server
