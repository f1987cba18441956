#pragma once

#include "Server/Machines/Machine.h"

namespace vorpa::server {

/// The odds of the two machines of letters, which share their strips and pays.
inline constexpr Odds kLetterPaidOdds{.loss = 600, .smallWin = 230, .goodWin = 120, .bigWin = 24, .freeSpins = 20};
inline constexpr Odds kLetterFreeOdds{.loss = 300, .smallWin = 300, .goodWin = 330, .bigWin = 50};

/// Free spins come when every reel stands full of its own letter, and each of them turns one of the patterns of
/// three cells wild, which the answer names as "comet".
class WildPatternMachine : public Machine {
public:
    using Machine::Machine;

protected:
    rules::Stops drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const override;
    Numbers drawMembers(const Spin& spin, Random& random) const override;
    void applyFeature(const Spin& spin, Outcome& outcome) const override;
    void judge(const Spin& spin, Outcome& outcome) const override;
};

}  // namespace vorpa::server
