#pragma once

#include "Server/Machines/Machine.h"

namespace vorpa::server {

/// Free spins come when every reel stands full of its own letter, and each of them turns one of the patterns of
/// three cells wild, which the answer names as "comet". The two machines of letters share their odds too.
class WildPatternMachine : public Machine {
public:
    explicit WildPatternMachine(const rules::MachineRules& rules);

protected:
    rules::Stops drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const override;
    void applyFeature(const Spin& spin, Outcome& outcome) const override;
    void judge(const Spin& spin, Outcome& outcome) const override;
};

}  // namespace vorpa::server
