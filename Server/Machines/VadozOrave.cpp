#include "Rules/Machines/VadozOrave.h"

#include <algorithm>

#include <fmt/format.h>

#include "Rules/Machines/VadozOrave2.h"
#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

constexpr const char* kWheelsAction = "game_bonus_special";
/// In every spin's answer and at the entry: the winning free spins of the run so far.
constexpr const char* kHitsMember = "bonus_hit_count";
/// The same, held in `MachineState::round`.
constexpr const char* kHits = "hits";
constexpr int kWheelsRound = 1;
constexpr int kMostWheels = 3;

/// How often each index of a wheel comes under its pointer: the top value of the first wheel and of the second comes
/// half as often as the others, the third wheel's 6 twice as often as its 2 or 3.
constexpr std::array<int, rules::kFirstWheelValues.size()> kFirstWheelWeights{2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2};
constexpr std::array<int, rules::kSecondWheelTenths.size()> kSecondWheelWeights{2, 2, 2, 1, 2, 2};
constexpr std::array<int, rules::kThirdWheelValues.size()> kThirdWheelWeights{1, 1, 2};

std::int64_t hitsOf(const MachineState& state) {
    return state.round.contains(kHits) ? state.round.at(kHits) : 0;
}

/// "1.5" for 15.
std::string tenthsText(int tenths) {
    return fmt::format("{}.{}", tenths / 10, tenths % 10);
}

/// Five free spins that cannot be won again, each of which is a hit when it wins. Once they are played, the hits turn
/// up to three wheels, which the client asks for with an action of their own: the first pays line bets of the run,
/// the second and the third multiply that.
class WheelsMachine : public Machine {
public:
    WheelsMachine(const rules::MachineRules& rules, Odds paidOdds, Odds freeOdds)
        : Machine(rules, paidOdds, freeOdds, {{"multiply", 2, 6}}) {}

    /// A run and then its wheels are taken up on the next visit, with the run's bet.
    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        gameInfo["is_bonus_mode"] = state.freeSpins > 0 || state.roundOwed != 0;
        gameInfo[kHitsMember] = hitsOf(state);
    }

    bool asksRound(const RoundAsk& ask, const MachineState&) const override { return ask.action == kWheelsAction; }

    RoundAsk typicalAsk(const MachineState& state) const override {
        RoundAsk ask = Machine::typicalAsk(state);
        ask.action = kWheelsAction;
        return ask;
    }

    /// A wheel for each hit, up to three; the others stand at 0. The win is rounded down once, after the second
    /// wheel's tenths.
    RoundOutcome playRound(MachineState& state, const RoundAsk&, Chips totalBet, Random& random) const override {
        const std::int64_t hits = hitsOf(state);
        const int wheels = static_cast<int>(std::clamp<std::int64_t>(hits, 1, kMostWheels));
        const std::size_t first = random.weighted(kFirstWheelWeights);
        const std::size_t second = wheels >= 2 ? random.weighted(kSecondWheelWeights) : 0;
        const std::size_t third = wheels >= 3 ? random.weighted(kThirdWheelWeights) : 0;
        const int firstValue = rules::kFirstWheelValues[first];
        const int secondTenths = wheels >= 2 ? rules::kSecondWheelTenths[second] : 0;
        const int thirdValue = wheels >= 3 ? rules::kThirdWheelValues[third] : 0;

        Chips win = rules().unitOf(totalBet) * firstValue;
        if (wheels >= 2) win = win * secondTenths / 10;
        if (wheels >= 3) win *= thirdValue;
        state.roundOwed = 0;
        state.round.erase(kHits);
        return {{{"first_wheel", firstValue},
                 {"second_wheel", tenthsText(secondTenths)},
                 {"third_wheel", thirdValue},
                 {"first_wheel_index", first},
                 {"second_wheel_index", second},
                 {"third_wheel_index", third},
                 {kHitsMember, hits}},
                win};
    }

protected:
    void judge(const Spin& spin, Outcome& outcome) const override {
        Machine::judge(spin, outcome);
        outcome.members[kHitsMember] = hitsOf(spin.state) + (spin.isFree && outcome.pay > 0 ? 1 : 0);
    }

    /// The last free spin of a run with a hit leaves its wheels owed.
    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        if (!spin.isFree) return;
        state.round[kHits] = outcome.member(kHitsMember);
        if (state.freeSpins == 0 && hitsOf(state) > 0) state.roundOwed = kWheelsRound;
    }
};

}  // namespace

const Machine& vadozOraveMachine() {
    static const WheelsMachine machine(rules::kVadozOrave,
                                       {.loss = 1040, .smallWin = 540, .goodWin = 370, .bigWin = 11, .freeSpins = 22},
                                       {.loss = 20, .smallWin = 60, .goodWin = 19, .bigWin = 1});
    return machine;
}

const Machine& vadozOrave2Machine() {
    static const WheelsMachine machine(rules::kVadozOrave2,
                                       {.loss = 1040, .smallWin = 540, .goodWin = 440, .bigWin = 11, .freeSpins = 23},
                                       {.loss = 20, .smallWin = 60, .goodWin = 19, .bigWin = 1});
    return machine;
}

}  // namespace vorpa::server
