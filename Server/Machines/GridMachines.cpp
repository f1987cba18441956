#include <algorithm>

#include <fmt/format.h>

#include "Rules/Machines/VezavizorOzozovev.h"
#include "Rules/Machines/ZurazivudUdErorori.h"
#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

/// Jackpot symbols in view on each column of a proposed big win: six in all, the least count whose jackpot is one.
constexpr int kBigWinJackpotsPerColumn = 2;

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

    /// A spin is a big win when all that it pays reaches one, the jackpot of its count included: the lines of nine
    /// cells seldom do.
    OutcomeClass classOf(const Outcome& outcome) const override {
        const OutcomeClass shown = Machine::classOf(outcome);
        if (shown == OutcomeClass::FreeSpins || outcome.whole() < rules().bigWinPay) return shown;
        return OutcomeClass::BigWin;
    }

protected:
    /// A big win is proposed with jackpot symbols in view on every column.
    rules::Stops drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const override {
        rules::Stops stops = Machine::drawStops(spin, wanted, random);
        if (spin.isFree || wanted != OutcomeClass::BigWin) return stops;
        const rules::StripSet& strips = stripsOf(spin);
        const auto isJackpot = [this](rules::Symbol symbol) { return symbol == _jackpot; };
        for (std::size_t column = 0; column < strips.size(); ++column) {
            stops[column] = stopShowing(strips[column], rules().rows,
                                        {.wanted = isJackpot, .count = kBigWinJackpotsPerColumn}, random);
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

/// Its jackpots and pot are its feature, and six doubloons its big win, about once in two hundred paid spins.
constexpr Odds kDoubloonOdds{.loss = 331, .smallWin = 130, .goodWin = 621, .bigWin = 6, .feature = 32};

/// In `MachineState::kept`, the cells that hold a crown jewel through free spins: a bit for each, reel after reel
/// from the bottom.
constexpr const char* kHeld = "held";

/// The crown jewel grid, with free spins for the medallion in the centre cell. In them every crown jewel that lands
/// round the centre stays held to the end, and only the last free spin pays: the jackpot of the held jewels and one in
/// the centre. A new jewel held on the spin that would be the last gives one more.
class CrownJewelMachine : public GridMachine {
public:
    using GridMachine::GridMachine;

    void addEntryKeys(const MachineState& state, Json& gameInfo) const override {
        const rules::HeldCells held = heldOf(state);
        for (int row = 0; row < rules().rows; ++row) {
            for (int column = 0; column < rules().columns(); ++column) {
                const bool isHeld = held.isHeld({row, column});
                gameInfo[fmt::format("arr{}", 3 * row + column + 1)] = isHeld ? rules::kZurazivudUdErororiJackpot : 0;
            }
        }
    }

protected:
    /// The worth of a run builds up over its spins, so theirs are not drawn by class.
    bool isLeftToChance(const Spin& spin) const override { return spin.isFree; }

    /// The held jewels stand in their cells, whatever the reels beneath them show.
    void applyFeature(const Spin& spin, Outcome& outcome) const override {
        if (spin.isFree) heldOf(spin.state).applyTo(outcome.window);
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        if (!spin.isFree) {
            Machine::judge(spin, outcome);
            return payCount(outcome, jackpotsInView(outcome));
        }
        outcome.lines = {};
        outcome.pay = 0;
        // The window holds the held jewels, so those in view are the count of the end.
        payCount(outcome, isLastFreeSpin(spin, outcome) ? jackpotsInView(outcome) : 0);
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        GridMachine::settle(spin, outcome, state);
        if (!spin.isFree) {
            if (outcome.freeSpinsWon > 0) state.kept.erase(kHeld);
            return;
        }
        rules::HeldCells held = heldOf(spin.state);
        const bool holdsMore = !rules::holdCrownJewels(held, outcome.window).empty();
        if (holdsMore && state.freeSpins == 0) state.freeSpins = 1;
        if (state.freeSpins > 0) {
            state.kept[kHeld] = bitsOf(held);
        } else {
            state.kept.erase(kHeld);
        }
    }

private:
    bool isLastFreeSpin(const Spin& spin, const Outcome& outcome) const {
        rules::HeldCells held = heldOf(spin.state);
        return spin.state.freeSpins == 1 && rules::holdCrownJewels(held, outcome.window).empty();
    }

    rules::HeldCells heldOf(const MachineState& state) const {
        rules::HeldCells held(rules().rows, rules().columns());
        const auto bits = state.kept.find(kHeld);
        if (bits == state.kept.end()) return held;
        for (int index = 0; index < rules().rows * rules().columns(); ++index) {
            if ((bits->second >> index & 1) != 0)
                held.hold({index % rules().rows, index / rules().rows}, rules::kZurazivudUdErororiJackpot);
        }
        return held;
    }

    std::int64_t bitsOf(const rules::HeldCells& held) const {
        std::int64_t bits = 0;
        for (int index = 0; index < rules().rows * rules().columns(); ++index) {
            if (held.isHeld({index % rules().rows, index / rules().rows})) bits |= std::int64_t{1} << index;
        }
        return bits;
    }
};

/// Its counts about once in sixty paid spins, its free spins once in a hundred and twenty, and six crown jewels, its
/// big win, once in two hundred.
constexpr Odds kCrownJewelOdds{
    .loss = 857, .smallWin = 260, .goodWin = 806, .bigWin = 10, .feature = 34, .freeSpins = 17};

}  // namespace

const Machine& vezavizorOzozovevMachine() {
    static const DoubloonMachine machine(rules::kVezavizorOzozovev, rules::kVezavizorOzozovevJackpots,
                                         rules::kVezavizorOzozovevJackpot, kDoubloonOdds, {.loss = 1});
    return machine;
}

const Machine& zurazivudUdErororiMachine() {
    static const CrownJewelMachine machine(rules::kZurazivudUdErorori, rules::kZurazivudUdErororiJackpots,
                                           rules::kZurazivudUdErororiJackpot, kCrownJewelOdds, {.loss = 1});
    return machine;
}

}  // namespace vorpa::server
