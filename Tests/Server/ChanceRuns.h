#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Server/Machines/Machine.h"

namespace vorpa::server {

/// How a machine's chance run is begun and counted in its kept values.
struct ChanceRunKeys {
    /// The member that forces the roll that begins it.
    std::string roll;
    /// The kept value of the spins left in it.
    std::string left;
    std::int64_t shortest = 0;
    std::int64_t longest = 0;
};

/// Begins a chance run of `machine` on a forced losing paid spin and plays it to its end, over a visit: each spin of
/// it says that it is on, wins no free spins and has no feature, and `each` checks the machine's own members of it and
/// of the state. Returns the last spin, which ends the run.
inline Outcome playChanceRun(const Machine& machine, const ChanceRunKeys& keys, MachineState& state, Random& random,
                             const std::function<void(const Outcome&, const MachineState&)>& each = {}) {
    const Outcome begins =
        machine.play(state, false, false, random, {.outcomeClass = OutcomeClass::Loss, .members = {{keys.roll, 1}}});
    EXPECT_EQ(begins.member("is_super_bonus_mode"), 1);
    EXPECT_FALSE(begins.members.contains(keys.roll));
    if (each) each(begins, state);
    const std::int64_t length = state.kept.at(keys.left);
    EXPECT_GE(length, keys.shortest);
    EXPECT_LE(length, keys.longest);

    machine.enter(state);
    for (std::int64_t spin = 1; spin < length; ++spin) {
        const Outcome within = machine.play(state, false, false, random);
        EXPECT_EQ(within.member("is_super_bonus_mode"), 1);
        EXPECT_EQ(within.freeSpinsWon, 0);
        EXPECT_FALSE(within.hasFeature);
        if (each) each(within, state);
    }
    const Outcome last = machine.play(state, false, false, random);
    EXPECT_EQ(last.member("is_super_bonus_mode"), 0);
    return last;
}

}  // namespace vorpa::server
