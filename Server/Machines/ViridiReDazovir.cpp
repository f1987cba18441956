#include "Rules/Machines/ViridiReDazovir.h"

#include "Server/Machines/TieredWheel.h"

namespace vorpa::server {
namespace {

using namespace rules;

/// What "is_bonus_mode" and "enter_bonus" call the rounds.
constexpr int kFreeSpinKind = 1;
constexpr int kWheelKind = 2;
constexpr int kSignPerCent = 25;
/// A trigger that the sign announces, drawn for every paid spin and told only of a trigger.
constexpr const char* kSign = "sign";

int tierOf(const MachineState& state) {
    return tiered::tierOf(state, kViridiReDazovirWheelTiers);
}

Numbers restingMembers() {
    return {{"enter_bonus", 0},  {"wheel_index", 0},      {"wheel_value", 0}, {"jackpot_money", 0},
            {"bonus_money", 0},  {"is_tier_increase", 0}, {"reel_kind", 0},   {"sign_bonus_enter", 0},
            {"is_sign_mode", 0}, {"debug_spin_no", 0}};
}

/// Jade Wyrm: three pearls on the centre row open a wheel of sixty cells, which pays chips or the tier's free spins,
/// or its jackpot and a turn of the next of five tiers; the grand jackpot ends the round.
class ViridiReDazovirMachine : public Machine {
public:
    ViridiReDazovirMachine(Odds paidOdds, Odds freeOdds) : Machine(kViridiReDazovir, paidOdds, freeOdds) {}

    Reach reach() const override { return Reach::Round; }

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        gameInfo["is_bonus_mode"] = state.roundOwed != 0 ? kWheelKind : state.freeSpins > 0 ? kFreeSpinKind : 0;
        gameInfo["bonus_tier"] = tierOf(state);
        gameInfo["is_sign_mode"] = 0;
        gameInfo["bonus_wheel"] = tiered::wheelTexts(kViridiReDazovirWheel);
    }

    /// Its rounds are told by numbers of its own, in place of the free spins that a spin awards.
    void addAnswerKeys(const Numbers& members, Json& response) const override {
        response["enter_bonus"] = tiered::valueIn(members, "enter_bonus");
    }

    OutcomeClass classOf(const Outcome& outcome) const override {
        if (outcome.member("enter_bonus") == kWheelKind) return OutcomeClass::FreeSpins;
        return Machine::classOf(outcome);
    }

    /// Each turn of the wheel is a step of its own, which the tiers alone tell apart.
    std::string stepOf(const RoundAsk&) const override { return {}; }

    RoundAsk typicalAsk(const MachineState&) const override {
        return {"game", {0, [](const std::string& name, int, int) {
                             return name == "is_bonus_mode" ? std::optional{kWheelKind} : std::nullopt;
                         }}};
    }

    RoundOutcome playRound(MachineState& state, const RoundAsk&, Chips totalBet, Random& random) const override {
        const int tier = tierOf(state);
        const auto [index, code] = tiered::turn(kViridiReDazovirWheel.at(tier), random);
        Numbers members = restingMembers();
        members["wheel_index"] = index;
        members["wheel_value"] = code;
        RoundOutcome outcome;
        state.roundOwed = 0;
        if (code == kViridiReDazovirJackpotCode) {
            outcome.extraWins["jackpot_money"] = jackpotOf(tier, totalBet);
            members["is_tier_increase"] = 1;
            if (tier + 1 < kViridiReDazovirWheelTiers) {
                state.roundOwed = tiered::kWheelRound;
                state.round[tiered::kTier] = tier + 1;
                members["enter_bonus"] = kWheelKind;
            }
        } else if (code == kViridiReDazovirSpinsCode) {
            state.freeSpins += kViridiReDazovirWheelSpins.at(tier);
            members["enter_bonus"] = kFreeSpinKind;
        } else {
            outcome.win = viridiReDazovirChips(tier, code, totalBet);
        }
        if (state.roundOwed == 0) state.round.erase(tiered::kTier);
        members["left_bonus_spin"] = state.freeSpins;
        outcome.members = Json(members);
        return outcome;
    }

    /// Below grand, twenty-fifths of the total bet; grand pays what its label shows.
    static Chips jackpotOf(int tier, Chips totalBet) {
        if (tier < static_cast<int>(kViridiReDazovirJackpotLineBets.size())) {
            return totalBet / 25 * kViridiReDazovirJackpotLineBets.at(tier);
        }
        return viridiReDazovirJackpotLabel(kViridiReDazovirGrandPool, totalBet);
    }

protected:
    void judge(const Spin& spin, Outcome& outcome) const override {
        const bool isSigned = outcome.member(kSign) != 0;
        outcome.members.erase(kSign);
        outcome.members.merge(restingMembers());
        if (spin.isFree) {
            outcome.members["enter_bonus"] = spin.state.freeSpins > 1 ? kFreeSpinKind : 0;
            return;
        }
        if (countScatters(kViridiReDazovir, outcome.window) >= kViridiReDazovir.scatterRule.forFreeSpins) {
            outcome.members["enter_bonus"] = kWheelKind;
            outcome.members["sign_bonus_enter"] = isSigned;
            outcome.hasFeature = true;
        }
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        if (spin.isFree || outcome.member("enter_bonus") != kWheelKind) return;
        state.roundOwed = tiered::kWheelRound;
        state.round[tiered::kTier] = 0;
    }

    Numbers drawMembers(const Spin& spin, Random& random) const override {
        Numbers members = Machine::drawMembers(spin, random);
        if (!spin.isFree) members[kSign] = random.between(1, 100) <= kSignPerCent;
        return members;
    }
};

}  // namespace

const Machine& viridiReDazovirMachine() {
    // Every win of the centre row pays at least the bet, and none as much as a big win.
    static const ViridiReDazovirMachine machine({.loss = 1000, .goodWin = 500, .freeSpins = 15},
                                                {.loss = 20, .goodWin = 80});
    return machine;
}

}  // namespace vorpa::server
