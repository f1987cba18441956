#include "Rules/Machines/VeridaDerOdaver.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

namespace hansel = rules::hansel;

/// The stops that put `symbol` in the middle row.
std::vector<int> middleStops(const rules::Strip& strip, rules::Symbol symbol) {
    std::vector<int> stops;
    for (int cell = 0; cell < std::ssize(strip); ++cell) {
        if (strip[cell] == symbol) stops.push_back(rules::wrap(cell - 1, static_cast<int>(strip.size())));
    }
    return stops;
}

/// Turns Hansel and Gretel in paid spins, and fills the pot that each free spin draws, before the lines are paid.
class HanselMachine : public Machine {
public:
    using Machine::Machine;

    /// Only Hansel's wilds make a big win here, so one that he made counts as a big win.
    OutcomeClass classOf(const Outcome& outcome) const override {
        const OutcomeClass outcomeClass = Machine::classOf(outcome);
        const bool isBig = outcome.pay >= rules::kBigWinPay;
        return outcomeClass == OutcomeClass::Feature && isBig ? OutcomeClass::BigWin : outcomeClass;
    }

protected:
    /// A big win is proposed with Hansel in the middle row and a Gretel on either side of him.
    rules::Stops drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const override {
        rules::Stops stops = Machine::drawStops(spin, wanted, random);
        if (spin.isFree || wanted != OutcomeClass::BigWin) return stops;
        for (const int reel : {1, 2, 3}) {
            stops[reel] = random.pick(middleStops(stripsOf(spin)[reel], reel == 2 ? hansel::kHansel : hansel::kGretel));
        }
        return stops;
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
    static const HanselMachine machine(
        rules::kVeridaDerOdaver,
        {.loss = 555, .smallWin = 250, .goodWin = 144, .bigWin = 9, .feature = 30, .freeSpins = 25},
        {.loss = 150, .smallWin = 250, .goodWin = 550, .bigWin = 30},
        {{.name = "pot", .lowest = 0, .highest = hansel::kCandies - 1, .isOnlyInFreeSpins = true}});
    return machine;
}

}  // namespace vorpa::server
