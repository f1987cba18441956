#include "Rules/Machines/DazevazAdiviviv.h"

#include "Server/Machines/TieredWheel.h"

namespace vorpa::server {
namespace {

using namespace rules;
using tiered::kTier;
using tiered::kWheelRound;
using tiered::valueIn;

/// What "bonus_mode_kind" and "enter_bonus" call the rounds.
constexpr int kWheelKind = 1;
constexpr int kFreeSpinKind = 2;
constexpr int kMostLevel = 3;
/// In `MachineState::kept`: the level of the last run of free spins, which the next run goes one above.
constexpr const char* kLevel = "level";
/// A trigger that the sign announces, drawn for every paid spin and told only of a trigger.
constexpr const char* kSign = "sign";
constexpr int kSignPerCent = 25;

int tierOf(const MachineState& state) {
    return tiered::tierOf(state, kDazevazAdivivivWheelTiers);
}

int levelOf(const MachineState& state) {
    return static_cast<int>(std::clamp<std::int64_t>(valueIn(state.kept, kLevel), 0, kMostLevel));
}

const MachineRules& freeSpinRulesAt(int level) {
    static const std::array<MachineRules, kMostLevel> rules{dazevazAdivivivFreeSpins(1), dazevazAdivivivFreeSpins(2),
                                                            dazevazAdivivivFreeSpins(3)};
    return rules.at(std::clamp(level, 1, kMostLevel) - 1);
}

/// The members that every answer has, in their resting values.
Numbers restingMembers(const MachineState& state) {
    return {{"enter_bonus", 0},  {"wheel_tier", 0},
            {"wheel_index", 0},  {"jackpot_money", 0},
            {"bonus_money", 0},  {"sign_bonus_enter", 0},
            {"is_sign_mode", 0}, {"debug_spin_no", 0},
            {"wheel_value", 0},  {"freespin_level", levelOf(state)}};
}

/// Crimson Manor: three moons on the first, third and fifth reels open a wheel of a hundred cells, which pays chips,
/// the tier's jackpot, free spins or a step up to the next of four tiers. Its free spins play on reels of one more
/// row at each run, 4, 5 and then 6, whose 60, 80 and 100 lines each pay their share of the total bet.
class DazevazAdivivivMachine : public Machine {
public:
    DazevazAdivivivMachine(Odds paidOdds, Odds freeOdds) : Machine(kDazevazAdiviviv, paidOdds, freeOdds) {}

    Reach reach() const override { return Reach::Round; }
    FreeSpinAsk freeSpinAsk() const override { return {"bonus_mode_kind", kFreeSpinKind}; }

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        const int kind = state.roundOwed != 0 ? kWheelKind : state.freeSpins > 0 ? kFreeSpinKind : 0;
        gameInfo["bonus_mode_kind"] = kind;
        gameInfo["is_bonus_mode"] = kind != 0;
        gameInfo["wheelbonus_tier"] = tierOf(state);
        gameInfo["freespin_level"] = levelOf(state);
        gameInfo["is_sign_mode"] = 0;
        gameInfo["bonus_wheel"] = tiered::wheelTexts(kDazevazAdivivivWheel);
    }

    /// Its rounds are told by numbers of its own, in place of the free spins that a spin awards.
    void addAnswerKeys(const Numbers& members, Json& response) const override {
        response["enter_bonus"] = tiered::valueIn(members, "enter_bonus");
    }

    OutcomeClass classOf(const Outcome& outcome) const override {
        if (outcome.member("enter_bonus") == kWheelKind) return OutcomeClass::FreeSpins;
        return Machine::classOf(outcome);
    }

    bool asksRound(const RoundAsk& ask, const MachineState&) const override {
        return ask.action == "game" && ask.sent.number("bonus_mode_kind", 0, 2) == kWheelKind;
    }

    /// Each turn of the wheel is a step of its own, which the tiers alone tell apart.
    std::string stepOf(const RoundAsk&) const override { return {}; }

    RoundAsk typicalAsk(const MachineState&) const override {
        return {"game", {0, [](const std::string& name, int, int) {
                             return name == "bonus_mode_kind" ? std::optional{kWheelKind} : std::nullopt;
                         }}};
    }

    /// The middle cell is drawn from the tier's hundred, and pays its code.
    RoundOutcome playRound(MachineState& state, const RoundAsk&, Chips totalBet, Random& random) const override {
        const int tier = tierOf(state);
        const auto [index, code] = tiered::turn(kDazevazAdivivivWheel.at(tier), random);
        Numbers members = restingMembers(state);
        members["wheel_tier"] = tier;
        members["wheel_index"] = index;
        members["wheel_value"] = code;
        RoundOutcome outcome;
        state.roundOwed = 0;
        if (code == kDazevazAdivivivStepCode && tier + 1 < kDazevazAdivivivWheelTiers) {
            state.roundOwed = kWheelRound;
            state.round[kTier] = tier + 1;
            members["enter_bonus"] = kWheelKind;
            members["wheel_tier"] = tier + 1;
        } else if (code == kDazevazAdivivivJackpotCode) {
            outcome.extraWins["jackpot_money"] = jackpotOf(tier, totalBet);
        } else if (code == kDazevazAdivivivSmallSpinsCode || code == kDazevazAdivivivLargeSpinsCode) {
            const int spins = kDazevazAdivivivWheelSpins.at(tier).at(code - kDazevazAdivivivSmallSpinsCode);
            const int level = levelOf(state) % kMostLevel + 1;
            state.freeSpins += spins;
            state.kept[kLevel] = level;
            members["enter_bonus"] = kFreeSpinKind;
            members["freespin_level"] = level;
        } else if (code < static_cast<int>(kDazevazAdivivivChipMultiples.at(tier).size())) {
            outcome.win = dazevazAdivivivChips(tier, code, totalBet);
        }
        if (state.roundOwed == 0) state.round.erase(kTier);
        members["left_bonus_spin"] = state.freeSpins;
        outcome.members = Json(members);
        return outcome;
    }

    /// Below grand, a number of line bets; grand pays what its label shows.
    static Chips jackpotOf(int tier, Chips totalBet) {
        if (tier < static_cast<int>(kDazevazAdivivivJackpotLineBets.size())) {
            return kDazevazAdivivivJackpotLineBets.at(tier) * (totalBet / kDazevazAdiviviv.lineCount());
        }
        return dazevazAdivivivJackpotLabel(kDazevazAdivivivGrandPool, totalBet);
    }

    /// A free spin's lines each pay their share of the total bet, the fraction dropped once for the spin.
    Chips winOf(const Outcome& outcome, Chips totalBet) const override {
        const int level = outcome.window.rows() - kDazevazAdiviviv.rows;
        if (level <= 0) return Machine::winOf(outcome, totalBet);
        return outcome.lines.total * totalBet / freeSpinRulesAt(level).lineCount();
    }

protected:
    const MachineRules& rulesOf(const Spin& spin) const override {
        return spin.isFree ? freeSpinRulesAt(levelOf(spin.state)) : kDazevazAdiviviv;
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        const bool isSigned = outcome.member(kSign) != 0;
        outcome.members.erase(kSign);
        outcome.members.merge(restingMembers(spin.state));
        if (spin.isFree) return judgeFreeSpin(spin, outcome);
        if (countScatters(kDazevazAdiviviv, outcome.window) >= kDazevazAdiviviv.scatterRule.forFreeSpins) {
            outcome.members["enter_bonus"] = kWheelKind;
            outcome.members["sign_bonus_enter"] = isSigned;
            outcome.hasFeature = true;
        }
    }

    /// The wheel that three moons open is owed, and a quarter of them are announced by the sign.
    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        if (spin.isFree && state.freeSpins == 0 && levelOf(state) == kMostLevel) state.kept[kLevel] = 0;
        if (outcome.member("enter_bonus") != kWheelKind || spin.isFree) return;
        state.roundOwed = kWheelRound;
        state.round[kTier] = 0;
    }

    Numbers drawMembers(const Spin& spin, Random& random) const override {
        Numbers members = Machine::drawMembers(spin, random);
        if (!spin.isFree) members[kSign] = random.between(1, 100) <= kSignPerCent;
        return members;
    }

private:
    /// Pays in the machine's line bets for its classes, and keeps its lines for `winOf`.
    static void judgeFreeSpin(const Spin& spin, Outcome& outcome) {
        const int lines = freeSpinRulesAt(levelOf(spin.state)).lineCount();
        outcome.members["freespin_level"] = levelOf(spin.state);
        outcome.members["enter_bonus"] = spin.state.freeSpins > 1 ? kFreeSpinKind : 0;
        outcome.pay = outcome.lines.total * kDazevazAdiviviv.lineCount() / lines;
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
