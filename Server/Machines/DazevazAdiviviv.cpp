#include "Rules/Machines/DazevazAdiviviv.h"

#include <algorithm>

#include "Server/Machines/TieredWheelMachine.h"

namespace vorpa::server {
namespace {

using namespace rules;

/// What "bonus_mode_kind" and "enter_bonus" call the rounds.
constexpr int kWheelKind = 1;
constexpr int kFreeSpinKind = 2;
constexpr int kMostLevel = 3;
/// In `MachineState::kept`: the level of the last run of free spins, which the next run goes one above.
constexpr const char* kLevel = "level";

/// Lines that pay, a wheel, the first tier's free spins, each tier's jackpot, and a wheel that the sign announces.
std::vector<TestAim> testAims() {
    using enum TestAim::Kind;
    std::vector<TestAim> aims{{Win}, {Wheel}, {WheelCell, 0, kDazevazAdivivivSmallSpinsCode}};
    for (int tier = 0; tier < static_cast<int>(kDazevazAdivivivWheel.size()); ++tier) {
        aims.push_back({WheelCell, tier, kDazevazAdivivivJackpotCode});
    }
    aims.push_back({SignedWheel});
    return aims;
}

int levelOf(const MachineState& state) {
    const auto level = state.kept.find(kLevel);
    return level == state.kept.end() ? 0 : static_cast<int>(std::clamp<std::int64_t>(level->second, 0, kMostLevel));
}

const MachineRules& freeSpinRulesAt(int level) {
    static const std::array<MachineRules, kMostLevel> rules{dazevazAdivivivFreeSpins(1), dazevazAdivivivFreeSpins(2),
                                                            dazevazAdivivivFreeSpins(3)};
    return rules.at(std::clamp(level, 1, kMostLevel) - 1);
}

/// Crimson Manor: three moons on the first, third and fifth reels open a wheel of a hundred cells, which pays chips,
/// the tier's jackpot, free spins or a step up to the next of four tiers. Its free spins play on reels of one more
/// row at each run, 4, 5 and then 6, whose 60, 80 and 100 lines each pay their share of the total bet.
class DazevazAdivivivMachine : public TieredWheelMachine {
public:
    DazevazAdivivivMachine(Odds paidOdds, Odds freeOdds)
        : TieredWheelMachine(kDazevazAdiviviv, paidOdds, freeOdds,
                             {.kindMember = "bonus_mode_kind",
                              .wheelKind = kWheelKind,
                              .freeSpinKind = kFreeSpinKind,
                              .tierMember = "wheelbonus_tier",
                              .tiers = tiersOf(kDazevazAdivivivWheel),
                              .climbCode = kDazevazAdivivivStepCode,
                              .testAims = testAims(),
                              .grandPool = kDazevazAdivivivGrandPool,
                              .grandOf = dazevazAdivivivJackpotLabel}) {}

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        TieredWheelMachine::addEntryKeys(state, gameInfo);
        gameInfo["is_bonus_mode"] = state.roundOwed != 0 || state.freeSpins > 0;
        gameInfo["freespin_level"] = levelOf(state);
    }

    /// A free spin's lines each pay their share of the total bet, the fraction dropped once for the spin.
    Chips winOf(const Outcome& outcome, Chips totalBet) const override {
        const int level = outcome.window.rows() - kDazevazAdiviviv.rows;
        if (level <= 0) return Machine::winOf(outcome, totalBet);
        return outcome.lines.total * totalBet / freeSpinRulesAt(level).lineCount();
    }

protected:
    void pay(Turn& turn) const override {
        const int code = turn.code;
        if (code == kDazevazAdivivivStepCode && turn.tier + 1 < tierCount()) {
            raiseTier(turn);
            turn.members["wheel_tier"] = turn.tier + 1;
        } else if (code == kDazevazAdivivivJackpotCode) {
            // Below grand, a number of line bets; grand pays what its label shows.
            if (turn.tier < static_cast<int>(kDazevazAdivivivJackpotLineBets.size())) {
                turn.outcome.extraWins["jackpot_money"] =
                    kDazevazAdivivivJackpotLineBets.at(turn.tier) * (turn.totalBet / kDazevazAdiviviv.lineCount());
            } else {
                payGrand(turn);
            }
        } else if (code == kDazevazAdivivivSmallSpinsCode || code == kDazevazAdivivivLargeSpinsCode) {
            const int level = levelOf(turn.state) % kMostLevel + 1;
            awardFreeSpins(turn, kDazevazAdivivivWheelSpins.at(turn.tier).at(code - kDazevazAdivivivSmallSpinsCode));
            turn.state.kept[kLevel] = level;
            turn.members["freespin_level"] = level;
        } else if (code < static_cast<int>(kDazevazAdivivivChipMultiples.at(turn.tier).size())) {
            turn.outcome.win = dazevazAdivivivChips(turn.tier, code, turn.totalBet);
        }
    }

    Numbers restingMembers(const MachineState& state) const override {
        return {{"enter_bonus", 0}, {"wheel_tier", tierOf(state)},     {"wheel_index", 0},  {"jackpot_money", 0},
                {"bonus_money", 0}, {"sign_bonus_enter", 0},           {"is_sign_mode", 0}, {"debug_spin_no", 0},
                {"wheel_value", 0}, {"freespin_level", levelOf(state)}};
    }

    const MachineRules& rulesOf(const Spin& spin) const override {
        return spin.isFree ? freeSpinRulesAt(levelOf(spin.state)) : kDazevazAdiviviv;
    }

    /// Pays in the machine's line bets for its classes, and keeps its lines for `winOf`.
    void judgeFreeSpin(const Spin& spin, Outcome& outcome) const override {
        TieredWheelMachine::judgeFreeSpin(spin, outcome);
        outcome.pay =
            outcome.lines.total * kDazevazAdiviviv.lineCount() / freeSpinRulesAt(levelOf(spin.state)).lineCount();
    }

    /// After the top level's run, the next run starts again at the first.
    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        TieredWheelMachine::settle(spin, outcome, state);
        if (spin.isFree && state.freeSpins == 0 && levelOf(state) == kMostLevel) state.kept[kLevel] = 0;
    }
};

}  // namespace

const Machine& dazevazAdivivivMachine() {
    static const DazevazAdivivivMachine machine(
        {.loss = 1040, .smallWin = 540, .goodWin = 445, .bigWin = 11, .freeSpins = 21},
        {.loss = 5, .smallWin = 10, .goodWin = 30, .bigWin = 55});
    return machine;
}

}  // namespace vorpa::server
