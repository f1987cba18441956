/*
 * Plays a machine many times as one lone player and works out what comes back of the bets, split
 * by outcome class. `measureReturns` runs paid spins, the free spins and respins they leave and
 * any owed round through one `MachineState` and fills the tallies, which the methods of `Returns`
 * then only add and divide. Sums are kept in the machine's pay units, so chips from rounds and
 * pool jackpots are divided by `kMeasuredUnit` first.
 */
#include "Server/Machines/Returns.h"

#include <limits>

#include <fmt/core.h>

namespace vorpa::server {
namespace {

// Indexed by `OutcomeClass`, so the order must match the enum's.
constexpr std::array<const char*, kOutcomeClassCount> kClassNames{"loss",    "small win", "good win",
                                                                  "big win", "feature",   "free spins"};

/// Chips for each unit of the machine's pays at `measuredBet`.
constexpr Chips kMeasuredUnit = 1'000;

double ratio(std::int64_t part, std::int64_t whole) {
    // Infinity stands for "never came", even for 0 of 0. The cast keeps the division from being a
    // whole-number one.
    return whole == 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(part) / whole;
}

}  // namespace

// `extraPay` is not added, because the tallies' pays contain it already.
double Returns::rate() const {
    rules::Pay won = 0;
    for (int index = 0; index < kOutcomeClassCount; ++index) {
        won += paid[index].pay + unpaid[index].pay;
    }
    won += round.pay;
    return ratio(won, paidSpins * betPay);
}

double Returns::roundRate() const {
    return ratio(round.pay, paidSpins * betPay);
}

double Returns::paidSpinsPer(OutcomeClass outcomeClass) const {
    return ratio(paidSpins, paid[static_cast<int>(outcomeClass)].spins);
}

// Unpaid spins and round steps are also set against paid spins, so the "returns" column adds up to
// `rate()`. With 1,000 paid spins, a `betPay` of 20 and a class that came 50 times for 3,000
// units: once in 20.0, pays 3.00 bets, returns 15.0%.
std::string Returns::breakdown() const {
    std::string text;
    for (const Tallies* tallies : {&paid, &unpaid}) {
        for (int index = 0; index < kOutcomeClassCount; ++index) {
            const auto [spins, pay] = (*tallies)[index];
            if (spins == 0) continue;
            text += fmt::format("{:6} {:10} once in {:6.1f} paid spins, pays {:6.2f} bets, returns {:5.1f}%\n",
                                tallies == &paid ? "paid" : "unpaid", kClassNames[index], ratio(paidSpins, spins),
                                ratio(pay, spins * betPay), 100 * ratio(pay, paidSpins * betPay));
        }
    }
    if (round.spins > 0) {
        text += fmt::format("round  {:10} once in {:6.1f} paid spins, pays {:6.2f} bets, returns {:5.1f}%\n", "steps",
                            ratio(paidSpins, round.spins), ratio(round.pay, round.spins * betPay), 100 * roundRate());
    }
    // A share of the rows above, not a further return to add to them.
    if (extraPay > 0)
        text += fmt::format("besides the lines returns {:5.1f}%\n", 100 * ratio(extraPay, paidSpins * betPay));
    return text;
}

Returns measureReturns(const Machine& machine, std::int64_t paidSpins, std::uint64_t seed) {
    Returns returns{.lines = machine.rules().lineCount(), .betPay = machine.rules().betPay(), .paidSpins = paidSpins};
    Random random(seed);
    MachineState state;
    const std::optional<SharedPool> pool = machine.sharedPool();
    const Chips bet = measuredBet(machine.rules());
    // The pool of one player alone, which only this player's spins feed.
    Chips sinceSeed = 0;
    const auto play = [&](Returns::Tallies& tallies) {
        // For a paid spin both flags are false, since the loop below ends only once no free spin
        // or respin is left.
        const Outcome outcome = machine.play(state, state.freeSpins > 0, state.isRespinOwed, random);
        Returns::Tally& tally = tallies[static_cast<int>(machine.classOf(outcome))];
        rules::Pay fromPool = 0;
        if (pool) {
            // The win is reckoned on the pool as it stands before the win is taken out.
            const Chips won = machine.poolWin(outcome, bet, pool->seed + sinceSeed);
            sinceSeed = SharedPool::afterWin(sinceSeed, won);
            fromPool = won / kMeasuredUnit;
        }
        ++tally.spins;
        tally.pay += outcome.whole() + fromPool;
        // With a pay of 40, an extra pay of 100 and nothing from the pool, the tally gains 140 and
        // this 100.
        returns.extraPay += outcome.whole() - outcome.pay + fromPool;
    };
    for (std::int64_t spin = 0; spin < paidSpins; ++spin) {
        // Fed before the spin is played, so a jackpot can win the spin's own share too.
        if (pool) sinceSeed += pool->feedOf(bet);
        play(returns.paid);
        // A round may come before free spins, as a pick of their factor does, or after them, as wheels do.
        do {
            while (state.freeSpins > 0 || state.isRespinOwed) {
                play(returns.unpaid);
            }
            // May leave free spins owed, which sends the outer loop round again.
            playOwedRound(machine, state, random, returns.round, &sinceSeed);
        } while (state.freeSpins > 0 || state.isRespinOwed);
    }
    return returns;
}

Chips measuredBet(const rules::MachineRules& rules) {
    return rules.betPay() * kMeasuredUnit;
}

void playOwedRound(const Machine& machine, MachineState& state, Random& random, Returns::Tally& tally,
                   Chips* sinceSeed) {
    const std::optional<SharedPool> pool = machine.sharedPool();
    // Ends only when `playRound` clears `roundOwed`.
    while (state.roundOwed != 0) {
        const RoundOutcome outcome =
            machine.playRound(state, machine.typicalAsk(state), measuredBet(machine.rules()), random);
        ++tally.spins;
        Chips paid = outcome.win;
        for (const auto& [member, chips] : outcome.extraWins) {
            paid += chips;
        }
        // Divided after summing, so that fractions of a unit add up: 1,500 and 1,500 chips make 3
        // units, not 2.
        tally.pay += paid / kMeasuredUnit;
        if (!pool || !outcome.poolWin) continue;
        // Without a running pool, each jackpot is paid as if the pool stood at its seed.
        const Chips held = sinceSeed ? *sinceSeed : 0;
        const Chips won = outcome.poolWin(pool->seed + held);
        if (sinceSeed) *sinceSeed = SharedPool::afterWin(held, won);
        tally.pay += won / kMeasuredUnit;
    }
}

}  // namespace vorpa::server
