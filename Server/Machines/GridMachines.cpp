#include <algorithm>

#include "Rules/Machines/VezavizorOzozovev.h"
#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

/// The stops at which `strip` shows `symbol` in one of its `rows`.
std::vector<int> stopsShowing(const rules::Strip& strip, int rows, rules::Symbol symbol) {
    std::vector<int> stops;
    const int length = static_cast<int>(strip.size());
    for (int stop = 0; stop < length; ++stop) {
        for (int row = 0; row < rows; ++row) {
            if (strip[(stop + row) % length] == symbol) {
                stops.push_back(stop);
                break;
            }
        }
    }
    return stops;
}

constexpr const char* kJackpotCount = "bonus_count";
constexpr const char* kBetPartOfJackpot = "bonus_money";

/// Three of a kind on the forty lines of a three-by-three grid, and the jackpot of the count of jackpot symbols in
/// view, four to nine: line bets by count, and a share of the shared pool that the players of the machine feed.
class GridMachine : public Machine {
public:
    GridMachine(const rules::MachineRules& rules, const rules::CountJackpots& jackpots, rules::Symbol jackpot,
                Odds paidOdds, Odds freeOdds)
        : Machine(rules, paidOdds, freeOdds), _jackpots(jackpots), _jackpot(jackpot) {}

    std::optional<SharedPool> sharedPool() const override { return SharedPool{.seed = 5'000'000, .feedPerMille = 10}; }

    /// The pool's part of the jackpot: its label less what the bet pays of it as "bonus_money".
    Chips poolWin(const Outcome& outcome, Chips totalBet, Chips pool) const override {
        const int count = static_cast<int>(outcome.member(kJackpotCount));
        return _jackpots.label(count, totalBet, pool) - _jackpots.betPart(count, totalBet);
    }

protected:
    /// A big win is proposed with a symbol that pays one on its own in view on every column, where the lines across
    /// the columns join it.
    rules::Stops drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const override {
        rules::Stops stops = Machine::drawStops(spin, wanted, random);
        if (spin.isFree || wanted != OutcomeClass::BigWin) return stops;
        const auto& pays = rules().pays;
        const auto big = std::ranges::find_if(pays, [&](const auto& row) { return row.back() >= rules().bigWinPay; });
        if (big == pays.end()) return stops;
        const auto treasure = static_cast<rules::Symbol>(
            random.between(static_cast<int>(big - pays.begin()), static_cast<int>(pays.size()) - 1));
        const rules::StripSet& strips = stripsOf(spin);
        for (std::size_t column = 0; column < strips.size(); ++column) {
            stops[column] = random.pick(stopsShowing(strips[column], rules().rows, treasure));
        }
        return stops;
    }

    const rules::CountJackpots& jackpots() const { return _jackpots; }

    /// Tells the count that the jackpot goes by, and pays the bet's part of its jackpot.
    void payCount(Outcome& outcome, int count) const {
        outcome.members[kJackpotCount] = count;
        outcome.extraPays[kBetPartOfJackpot] = _jackpots.betPart(count, rules().betPay());
        outcome.hasFeature = outcome.hasFeature || _jackpots.find(count) != nullptr;
    }

    int jackpotsInView(const Outcome& outcome) const {
        return static_cast<int>(std::ranges::count(outcome.window.symbols(), _jackpot));
    }

private:
    const rules::CountJackpots& _jackpots;
    rules::Symbol _jackpot;
};

constexpr const char* kPot = "pot";
constexpr const char* kPotState = "pot_state";
constexpr const char* kPotMoney = "pot_money";
constexpr const char* kPotWin = "get_pot_money";
/// In `MachineState::kept`, the pot is counted in thousandths of a line bet, so it follows the bet.
constexpr rules::Pay kPotScale = 1000;
/// Of each paid bet, in thousandths.
constexpr rules::Pay kPotFeedPerMille = 20;
/// One paid spin in this many offers the pot: the first of them loses it, the second wins it.
constexpr int kPotOdds = 200;
enum PotState { kNoPot = 0, kPotLost = 1, kPotWon = 2 };

/// The doubloon grid, with a pot of the player's own beside it that grows with every paid bet. Now and then a spin
/// offers it, and it is lost, staying as it is, or won, paid whole and started afresh. It has no free spins.
class DoubloonMachine : public GridMachine {
public:
    using GridMachine::GridMachine;

    Reach reach() const override { return Reach::Jackpot; }

protected:
    Numbers drawMembers(const Spin& spin, Random& random) const override {
        const int draw = spin.isFree ? 0 : random.between(1, kPotOdds);
        return {{kPotState, draw == 1 ? kPotLost : draw == 2 ? kPotWon : kNoPot}};
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        payCount(outcome, jackpotsInView(outcome));
        const rules::Pay pot = potAfter(spin);
        const bool isWon = outcome.member(kPotState) == kPotWon;
        outcome.toldPays[kPotMoney] = pot / kPotScale;
        outcome.extraPays[kPotWin] = isWon ? pot / kPotScale : 0;
        outcome.hasFeature = outcome.hasFeature || outcome.member(kPotState) != kNoPot;
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        GridMachine::settle(spin, outcome, state);
        state.kept[kPot] = outcome.member(kPotState) == kPotWon ? 0 : potAfter(spin);
    }

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        // In chips at the bet of the last paid spin, which the entry tells before.
        const auto pot = state.kept.find(kPot);
        const Chips unit = rules().unitOf(gameInfo.value("total_bet", Chips{0}));
        gameInfo[kPotMoney] = (pot == state.kept.end() ? 0 : pot->second) / kPotScale * unit;
    }

private:
    rules::Pay potAfter(const Spin& spin) const {
        const auto pot = spin.state.kept.find(kPot);
        const rules::Pay before = pot == spin.state.kept.end() ? 0 : pot->second;
        return before + (spin.isFree ? 0 : kPotFeedPerMille * rules().betPay());
    }
};

/// Its jackpots and pot are its feature; a big win of the lines is rare on a grid of nine cells.
constexpr Odds kDoubloonOdds{.loss = 140, .smallWin = 130, .goodWin = 725, .bigWin = 40, .feature = 30};

}  // namespace

const Machine& vezavizorOzozovevMachine() {
    static const DoubloonMachine machine(rules::kVezavizorOzozovev, rules::kVezavizorOzozovevJackpots,
                                         rules::kVezavizorOzozovevJackpot, kDoubloonOdds, {.loss = 1});
    return machine;
}

}  // namespace vorpa::server
