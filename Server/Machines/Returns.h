#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Server/Machines/Machine.h"

namespace vorpa::server {

/// What a machine did over many paid spins and the free spins and respins that they won.
struct Returns {
    struct Tally {
        std::int64_t spins = 0;
        rules::Pay pay = 0;  ///< in the machine's pay unit, extra pays included
    };
    using Tallies = std::array<Tally, kOutcomeClassCount>;

    int lines = 0;
    /// What a bet is worth in the machine's pays.
    rules::Pay betPay = 0;
    std::int64_t paidSpins = 0;
    Tallies paid{};
    Tallies unpaid{};
    /// Of all that the tallies paid, what came besides the lines, such as hands.
    rules::Pay extraPay = 0;
    /// The steps of the machine's own round, such as the turns of its wheels, and what they paid.
    Tally round{};

    /// What came back of what was bet, such as 0.95.
    double rate() const;
    /// What of it the steps of the machine's round paid, without the free spins that they give.
    double roundRate() const;
    /// Paid spins for each one of this class; infinite when none came.
    double paidSpinsPer(OutcomeClass outcomeClass) const;
    /// How often each class came and what it paid on average, for tuning the odds.
    std::string breakdown() const;
};

Returns measureReturns(const Machine& machine, std::int64_t paidSpins, std::uint64_t seed = 1);

/// The bet at which a round is measured: a pay unit of 1,000 chips.
Chips measuredBet(const rules::MachineRules& rules);

/// Plays the machine's owed round to its end as the client would ask for it, at `measuredBet`, and tallies it.
/// With `sinceSeed`, what the player's pool holds above its seed, which a jackpot of the round takes from.
void playOwedRound(const Machine& machine, MachineState& state, Random& random, Returns::Tally& tally,
                   Chips* sinceSeed = nullptr);

}  // namespace vorpa::server
