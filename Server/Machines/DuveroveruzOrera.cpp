#include "Rules/Machines/DuveroveruzOrera.h"

#include <array>

#include <fmt/format.h>

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

using rules::kDuveroveruzOrera;

constexpr int kWheelRound = 1;
constexpr const char* kJackpotCount = "countJackpot";
constexpr const char* kEntersWheel = "enter_bonus";
/// In `MachineState::round` while the wheel is owed: the stops of the spin that brought it, which its answer tells.
constexpr std::array<const char*, 3> kTriggerStops{"stop0", "stop1", "stop2"};

/// How often a segment comes under the pointer, by its prize in total bets: the top prize once in 199 turns, and a
/// turn pays 40 bets on the average.
int weightOf(int prize) {
    switch (prize) {
        case 500:
            return 1;
        case 150:
            return 2;
        case 100:
            return 4;
        case 70:
            return 6;
        case 60:
            return 8;
        case 50:
            return 10;
        case 40:
            return 12;
        case 30:
        case 25:
            return 14;
        default:
            return 16;
    }
}

std::array<int, rules::kDuveroveruzOreraWheel.size()> segmentWeights() {
    std::array<int, rules::kDuveroveruzOreraWheel.size()> weights{};
    for (std::size_t segment = 0; segment < weights.size(); ++segment) {
        weights[segment] = weightOf(rules::kDuveroveruzOreraWheel[segment]);
    }
    return weights;
}

int middleRowCount(const rules::Window& window, rules::Symbol symbol) {
    int count = 0;
    for (int column = 0; column < window.columns(); ++column) {
        count += window[{rules::kMiddleRow, column}] == symbol ? 1 : 0;
    }
    return count;
}

/// The members that every answer has, spin or wheel, in their resting values.
Numbers restingMembers() {
    return {{kJackpotCount, 0}, {kEntersWheel, 0}, {"getBonusSpin", 0},   {"bonus_money", 0},
            {"multiply", 1},    {"isMultiHit", 0}, {"left_bonus_spin", 0}};
}

/// Tycoon Turn: three reels that pay their middle row, where three top hats win the shared jackpot by the bet and a
/// spin symbol on each reel owes a turn of the twenty-segment wheel, which pays its segment times the total bet. The
/// turn is asked for by a "game" in bonus mode, which takes no bet; the machine has no free spins.
class DuveroveruzOreraMachine : public Machine {
public:
    /// A wheel with `onlySegment` stops there alone, as the tests and the tour want its top prize.
    explicit DuveroveruzOreraMachine(Odds paidOdds, std::optional<int> onlySegment = std::nullopt)
        : Machine(kDuveroveruzOrera, paidOdds, {}), _onlySegment(onlySegment) {}

    Reach reach() const override { return Reach::Round; }

    std::optional<SharedPool> sharedPool() const override {
        return SharedPool{.seed = 8'000'000'000, .feedPerMille = 10};
    }

    Chips poolWin(const Outcome& outcome, Chips totalBet, Chips pool) const override {
        return rules::kDuveroveruzOreraJackpots.label(static_cast<int>(outcome.member(kJackpotCount)), totalBet, pool);
    }

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        // An owed turn of the wheel is the one spin left of its bonus.
        const int owed = state.roundOwed != 0 ? 1 : 0;
        gameInfo["is_bonus_mode"] = owed;
        gameInfo["left_bonus_spin"] = owed;
    }

    /// The wheel is told by a number of its own, in place of the free spins that a spin awards.
    void addAnswerKeys(const Numbers& members, Json& response) const override {
        response[kEntersWheel] = members.contains(kEntersWheel) ? members.at(kEntersWheel) : 0;
    }

    /// The wheel counts as free spins do, and the jackpot, the one win that the lines cannot reach, as a big win.
    OutcomeClass classOf(const Outcome& outcome) const override {
        if (outcome.member(kEntersWheel) == 1) return OutcomeClass::FreeSpins;
        if (outcome.isJackpot) return OutcomeClass::BigWin;
        return Machine::classOf(outcome);
    }

    bool asksRound(const RoundAsk& ask, const MachineState&) const override {
        return ask.action == "game" && ask.sent.number("is_bonus_mode", 0, 2) == 1;
    }

    RoundAsk typicalAsk(const MachineState&) const override {
        return {"game", {0, [](const std::string& name, int, int) {
                             return name == "is_bonus_mode" ? std::optional{1} : std::nullopt;
                         }}};
    }

    /// The turn pays its segment times the total bet of the spin that brought it, and tells that spin's stops again.
    RoundOutcome playRound(MachineState& state, const RoundAsk&, Chips totalBet, Random& random) const override {
        static const auto weights = segmentWeights();
        const std::size_t segment = _onlySegment ? static_cast<std::size_t>(*_onlySegment) : random.weighted(weights);
        const int prize = rules::kDuveroveruzOreraWheel.at(segment);
        std::vector<std::int64_t> stops;
        for (const char* stop : kTriggerStops) {
            stops.push_back(state.round.contains(stop) ? state.round.at(stop) + 1 : 1);
        }
        state.roundOwed = 0;
        state.round.clear();

        Json members = Json(restingMembers());
        members["wheel_index"] = segment;
        members["wheel_win"] = prize;
        members["jackpot_money"] = 0;
        members["reel_index_list"] = fmt::to_string(fmt::join(stops, ","));
        return {std::move(members), prize * totalBet};
    }

protected:
    /// A class that uniform stops seldom find is proposed: each reel with the symbol that it wants on the middle row.
    rules::Stops drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const override {
        if (wanted == OutcomeClass::BigWin) return stopsShowing(rules::kDuveroveruzOreraJackpot, random);
        if (wanted == OutcomeClass::FreeSpins) return stopsShowing(rules::kDuveroveruzOreraSpin, random);
        return Machine::drawStops(spin, wanted, random);
    }

    Numbers drawMembers(const Spin&, Random&) const override { return restingMembers(); }

    /// Three top hats win the jackpot and nothing on the line; a spin symbol on every reel owes the wheel.
    void judge(const Spin&, Outcome& outcome) const override {
        const int hats = middleRowCount(outcome.window, rules::kDuveroveruzOreraJackpot);
        outcome.members[kJackpotCount] = hats;
        outcome.isJackpot = rules::kDuveroveruzOreraJackpots.find(hats) != nullptr;
        if (rules::countScatters(kDuveroveruzOrera, outcome.window) >= kDuveroveruzOrera.scatterRule.forFreeSpins) {
            outcome.members[kEntersWheel] = 1;
        }
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        if (outcome.member(kEntersWheel) != 1) return;
        state.roundOwed = kWheelRound;
        for (std::size_t reel = 0; reel < kTriggerStops.size(); ++reel) {
            state.round[kTriggerStops[reel]] = outcome.stops.at(reel);
        }
    }

private:
    std::optional<int> _onlySegment;

    rules::Stops stopsShowing(rules::Symbol symbol, Random& random) const {
        rules::Stops stops;
        const auto isWanted = [symbol](rules::Symbol shown) { return shown == symbol; };
        for (const rules::Strip& strip : kDuveroveruzOrera.strips[rules::kNormalStrips]) {
            stops.push_back(
                stopShowing(strip, kDuveroveruzOrera.rows, {.wanted = isWanted, .onlyRow = rules::kMiddleRow}, random));
        }
        return stops;
    }
};

const Odds kPaidOdds{.loss = 9399, .smallWin = 6000, .goodWin = 280, .bigWin = 1, .freeSpins = 320};

}  // namespace

const Machine& duveroveruzOreraMachine() {
    static const DuveroveruzOreraMachine machine(kPaidOdds);
    return machine;
}

const Machine& duveroveruzOreraMachineOnTheTopPrize() {
    static const DuveroveruzOreraMachine machine(kPaidOdds, 0);
    return machine;
}

}  // namespace vorpa::server
