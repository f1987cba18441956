#include "Rules/Machines/Ridide.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

/// Draws the factor of the multiplying wilds for every spin.
class MultiplyingMachine : public Machine {
public:
    MultiplyingMachine(int lowest, int highest, Odds paidOdds, Odds freeOdds)
        : Machine(rules::kRidide, paidOdds, freeOdds), _lowest(lowest), _highest(highest) {}

protected:
    Numbers drawMembers(const Spin&, Random& random) const override {
        return {{"multiply", random.between(_lowest, _highest)}};
    }

private:
    int _lowest;
    int _highest;
};

constexpr Odds kPaidOdds{.loss = 600, .smallWin = 230, .goodWin = 130, .bigWin = 9, .freeSpins = 25};
constexpr Odds kFreeOdds{.loss = 400, .smallWin = 300, .goodWin = 290, .bigWin = 10};

}  // namespace

const Machine& ridideMachine() {
    static const MultiplyingMachine machine(1, 4, kPaidOdds, kFreeOdds);
    return machine;
}

// The same machine with other pictures, whose wilds never multiply by less than 2.
const Machine& vevaZadadaMachine() {
    static const MultiplyingMachine machine(2, 4, kPaidOdds, kFreeOdds);
    return machine;
}

}  // namespace vorpa::server
