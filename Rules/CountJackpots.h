#pragma once

#include <algorithm>
#include <vector>

#include "Rules/Chips.h"

namespace vorpa::rules {

/// One jackpot of a machine whose jackpots go by how many of a symbol one spin shows.
struct CountJackpot {
    int count = 0;
    /// Of the machine's unit of bet.
    double betMultiple = 0;
    /// Of the shared pool.
    double poolShare = 0;
};

/// The jackpots of one machine by count. What each is worth goes with the bet and the shared pool; the labels show it
/// and the server pays it by `label`.
struct CountJackpots {
    std::vector<CountJackpot> jackpots;
    /// What a bet is divided by to give the machine's unit of bet: 1 for the total bet, the lines for a line bet.
    Chips betDivisor = 1;
    /// Where not 0, the pool's part goes with the bet: the pool times the bet over this, worked in single precision
    /// and cut to a chip, before its share is taken. Where 0, the share is of the whole pool.
    Chips poolPerBet = 0;
    /// Whether that part is rounded to the nearest chip rather than cut.
    bool roundsPoolPart = false;

    /// Null for a count that wins none.
    const CountJackpot* find(int count) const {
        const auto found = std::ranges::find(jackpots, count, &CountJackpot::count);
        return found == jackpots.end() ? nullptr : &*found;
    }

    /// The bet's part of the jackpot of `count`, cut to a chip; 0 for a count that wins none.
    Chips betPart(int count, Chips bet) const {
        const CountJackpot* jackpot = find(count);
        return jackpot ? static_cast<Chips>(static_cast<double>(bet / betDivisor) * jackpot->betMultiple) : 0;
    }

    /// The jackpot of `count` at `bet` with `pool` in the shared pool, cut to a chip; 0 for a count that wins none.
    Chips label(int count, Chips bet, Chips pool) const {
        const CountJackpot* jackpot = find(count);
        if (!jackpot) return 0;
        return static_cast<Chips>(static_cast<double>(bet / betDivisor) * jackpot->betMultiple +
                                  static_cast<double>(poolPart(pool, bet)) * jackpot->poolShare);
    }

    /// The pool that a bet plays for.
    Chips poolPart(Chips pool, Chips bet) const {
        if (poolPerBet == 0) return pool;
        const float part = static_cast<float>(bet) / static_cast<float>(poolPerBet) * static_cast<float>(pool);
        return static_cast<Chips>(static_cast<double>(part) + (roundsPoolPart ? 0.5 : 0.0));
    }
};

}  // namespace vorpa::rules
