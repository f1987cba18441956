#include "Rules/Machines/Ridide.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

constexpr Odds kPaidOdds{.loss = 600, .smallWin = 230, .goodWin = 130, .bigWin = 9, .freeSpins = 25};
constexpr Odds kFreeOdds{.loss = 400, .smallWin = 300, .goodWin = 290, .bigWin = 10};

}  // namespace

// The factor of the multiplying wilds is drawn for every spin.
const Machine& ridideMachine() {
    static const Machine machine(rules::kRidide, kPaidOdds, kFreeOdds, {{"multiply", 1, 4}});
    return machine;
}

// The same machine with other pictures, whose wilds never multiply by less than 2.
const Machine& vevaZadadaMachine() {
    static const Machine machine(rules::kRidide, kPaidOdds, kFreeOdds, {{"multiply", 2, 4}});
    return machine;
}

}  // namespace vorpa::server
