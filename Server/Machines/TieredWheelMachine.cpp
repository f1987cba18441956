/*
 * Runs the wheel round that scatters open on a paid spin, one tier to a turn. judge marks a
 * trigger in the outcome's members, and settle turns that mark into an owed round at tier 0.
 * playRound then takes the debt off, picks a cell and hands it to the derived machine's pay, which
 * may owe another turn through raiseTier. MachineState::round carries the tier, and a test build's
 * aim, from one request to the next.
 */
#include "Server/Machines/TieredWheelMachine.h"

#include <algorithm>

#include <fmt/format.h>

namespace vorpa::server {
namespace {

/// In `MachineState::round`: the tier of the wheel that is owed.
constexpr const char* kTier = "tier";
constexpr int kWheelRound = 1;
/// A trigger that the sign announces, drawn for every paid spin and told only of a trigger.
constexpr const char* kSign = "sign";
constexpr int kSignPerCent = 25;
/// What the client sends of the tier that it shows.
constexpr const char* kShownTier = "wheel_tier";
/// In `MachineState::round`: where a test build's aim takes the round.
constexpr const char* kAimTier = "aim_tier";
constexpr const char* kAimCode = "aim_code";

std::int64_t valueIn(const Numbers& numbers, const char* name) {
    const auto found = numbers.find(name);
    return found == numbers.end() ? 0 : found->second;
}

}  // namespace

int TieredWheelMachine::tierOf(const MachineState& state) const {
    // Needs at least one tier, or the clamp's bounds would cross. With five tiers a stored 7 gives
    // 4, and a missing tier gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(valueIn(state.round, kTier), 0, tierCount() - 1));
}

void TieredWheelMachine::addEntryKeys(const MachineState& state, Json& gameInfo) const {
    // An owed wheel comes before free spins that are also left: with kinds 2 and 1, a state that
    // has both tells 2.
    const int kind = state.roundOwed != 0 ? _wheel.wheelKind : state.freeSpins > 0 ? _wheel.freeSpinKind : 0;
    gameInfo[_wheel.kindMember] = kind;
    gameInfo[_wheel.tierMember] = tierOf(state);
    gameInfo["is_sign_mode"] = 0;
    Json texts = Json::array();
    for (const std::span<const int> cells : _wheel.tiers) {
        texts.push_back(fmt::to_string(fmt::join(cells, ",")));
    }
    gameInfo["bonus_wheel"] = std::move(texts);
}

void TieredWheelMachine::addAnswerKeys(const Numbers& members, Json& response) const {
    response["enter_bonus"] = valueIn(members, "enter_bonus");
}

OutcomeClass TieredWheelMachine::classOf(const Outcome& outcome) const {
    // A spin that opens the wheel is classed with free spins though it awards none itself;
    // testSpin asks for its wheels by the same class.
    if (outcome.member("enter_bonus") == _wheel.wheelKind) return OutcomeClass::FreeSpins;
    return Machine::classOf(outcome);
}

bool TieredWheelMachine::asksRound(const RoundAsk& ask, const MachineState&) const {
    return ask.action == "game" && ask.sent.number(_wheel.kindMember, 0, 2) == _wheel.wheelKind;
}

std::string TieredWheelMachine::stepOf(const RoundAsk& ask) const {
    const std::optional<int> tier = ask.sent.number(kShownTier, 0, tierCount() - 1);
    return tier ? fmt::format("tier{}", *tier) : std::string{};
}

RoundAsk TieredWheelMachine::typicalAsk(const MachineState& state) const {
    const int tier = tierOf(state);
    return {"game", {0, [this, tier](const std::string& name, int, int) -> std::optional<int> {
                         if (name == _wheel.kindMember) return _wheel.wheelKind;
                         if (name == kShownTier) return tier;
                         return std::nullopt;
                     }}};
}

ForcedSpin TieredWheelMachine::testSpin(int number, MachineState& state) const {
    if (number < 1 || number > static_cast<int>(_wheel.testAims.size())) return {};
    const TestAim& aim = _wheel.testAims[number - 1];
    if (aim.kind == TestAim::Kind::Win) return {.outcomeClass = OutcomeClass::GoodWin};
    if (aim.kind == TestAim::Kind::WheelCell) {
        state.round[kAimTier] = aim.tier;
        state.round[kAimCode] = aim.code;
    }
    return {.outcomeClass = OutcomeClass::FreeSpins, .members = {{kSign, aim.kind == TestAim::Kind::SignedWheel}}};
}

void TieredWheelMachine::forgetTestAim(MachineState& state) const {
    state.round.erase(kAimTier);
    state.round.erase(kAimCode);
}

std::optional<int> TieredWheelMachine::aimedCell(const MachineState& state, int tier) const {
    // The key's presence marks an aim, since valueIn could not tell a missing code from a code of
    // 0.
    if (!state.round.contains(kAimCode)) return std::nullopt;
    // An aim at tier 2 looks for the climbing code at tiers 0 and 1, and for its own code from
    // tier 2 on.
    const int code = tier < valueIn(state.round, kAimTier) ? _wheel.climbCode : valueIn(state.round, kAimCode);
    const std::span<const int> cells = _wheel.tiers.at(tier);
    const auto cell = std::ranges::find(cells, code);
    if (cell == cells.end()) return std::nullopt;
    return static_cast<int>(cell - cells.begin());
}

RoundOutcome TieredWheelMachine::playRound(MachineState& state, const RoundAsk&, Chips totalBet, Random& random) const {
    const int tier = tierOf(state);
    const std::span<const int> cells = _wheel.tiers.at(tier);
    // The random cell is drawn even when an aim replaces it, because value_or's argument is
    // evaluated first.
    const int index = aimedCell(state, tier).value_or(random.between(0, static_cast<int>(cells.size()) - 1));
    Numbers members = restingMembers(state);
    members["wheel_index"] = index;
    members["wheel_value"] = cells[index];
    RoundOutcome outcome;
    // Must come before pay: raiseTier sets the debt again, and a later reset would wipe it.
    state.roundOwed = 0;
    Turn turn{tier, cells[index], totalBet, state, members, outcome};
    pay(turn);
    // No new debt means that the round is over, so its tier and any aim go together.
    if (state.roundOwed == 0) state.round.clear();
    members["left_bonus_spin"] = state.freeSpins;
    outcome.members = Json(members);
    return outcome;
}

void TieredWheelMachine::raiseTier(Turn& turn) const {
    turn.state.roundOwed = kWheelRound;
    // The caller checks that a next tier exists; past the last one, tierOf would clamp and the
    // same tier would turn again.
    turn.state.round[kTier] = turn.tier + 1;
    turn.members["enter_bonus"] = _wheel.wheelKind;
}

void TieredWheelMachine::awardFreeSpins(Turn& turn, int spins) const {
    turn.state.freeSpins += spins;
    turn.members["enter_bonus"] = _wheel.freeSpinKind;
}

void TieredWheelMachine::payGrand(Turn& turn) const {
    // Captures copies, so the callback does not depend on the turn, which ends with playRound.
    turn.outcome.poolWin = [grandOf = _wheel.grandOf, totalBet = turn.totalBet](Chips pool) {
        return grandOf(pool, totalBet);
    };
    turn.outcome.poolWinMember = "jackpot_money";
}

void TieredWheelMachine::judgeFreeSpin(const Spin& spin, Outcome& outcome) const {
    // The spin being played is still counted here, so a count of 1 is the last and tells 0.
    outcome.members["enter_bonus"] = spin.state.freeSpins > 1 ? _wheel.freeSpinKind : 0;
}

void TieredWheelMachine::judge(const Spin& spin, Outcome& outcome) const {
    const bool isSigned = outcome.member(kSign) != 0;
    outcome.members.erase(kSign);
    // Merging keeps members that are already set, so the resting values only fill gaps; the
    // trigger's values must be written afterwards.
    outcome.members.merge(restingMembers(spin.state));
    if (spin.isFree) return judgeFreeSpin(spin, outcome);
    if (rules::countScatters(rules(), outcome.window) >= rules().scatterRule.forFreeSpins) {
        outcome.members["enter_bonus"] = _wheel.wheelKind;
        outcome.members["sign_bonus_enter"] = isSigned;
        outcome.hasFeature = true;
    }
}

void TieredWheelMachine::settle(const Spin& spin, const Outcome& outcome, MachineState& state) const {
    Machine::settle(spin, outcome, state);
    if (spin.isFree) return;
    if (outcome.member("enter_bonus") != _wheel.wheelKind) return state.round.clear();
    state.roundOwed = kWheelRound;
    // The round is not cleared on a trigger, since an aim stored by testSpin has to reach
    // playRound.
    state.round[kTier] = 0;
}

Numbers TieredWheelMachine::drawMembers(const Spin& spin, Random& random) const {
    Numbers members = Machine::drawMembers(spin, random);
    if (!spin.isFree) members[kSign] = random.between(1, 100) <= kSignPerCent;
    return members;
}

}  // namespace vorpa::server
