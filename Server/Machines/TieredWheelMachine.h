#pragma once

#include <span>
#include <string>
#include <vector>

#include "Server/Machines/Machine.h"

namespace vorpa::server {

/// An outcome that a test build may ask for.
struct TestAim {
    enum class Kind { Win, Wheel, SignedWheel, WheelCell };
    Kind kind = Kind::Win;
    /// For `WheelCell`: the round climbs to `tier`, and there its wheel stops on a cell of `code`.
    int tier = 0;
    int code = 0;
};

/// What sets one tiered-wheel machine apart from another on the wire and on its wheel.
struct TieredWheel {
    /// The member of a "game" request and of the entry that names the round of the next spin.
    std::string kindMember;
    /// Its value for the wheel and for free spins, which also tell "enter_bonus".
    int wheelKind = 0;
    int freeSpinKind = 0;
    /// The entry's member that tells the tier of an owed wheel.
    std::string tierMember;
    /// The cells of each tier, by position; the middle panel shows the drawn one.
    std::vector<std::span<const int>> tiers;
    /// The code that takes a round to the next tier.
    int climbCode = 0;
    /// What a test build asks for by number, from 1.
    std::vector<TestAim> testAims{};
    /// The seed of the pool that the grand jackpot's label is worked out from, which the lobby and the room show too.
    /// Every paid spin feeds it.
    Chips grandPool = 0;
    /// What the grand jackpot pays of the pool at a total bet, as its label shows it.
    Chips (*grandOf)(Chips pool, Chips totalBet) = nullptr;
};

/// The cells of every tier of a wheel table.
template <typename Table>
std::vector<std::span<const int>> tiersOf(const Table& table) {
    return {table.begin(), table.end()};
}

/// A machine whose scatters open a wheel of tiers. Each turn of the wheel draws its middle cell from the tier's cells,
/// all alike, and pays its code: the machine says what a code pays, and whether the round goes on a tier higher. Paid
/// spins that the sign announces are drawn for a quarter of the triggers.
class TieredWheelMachine : public Machine {
public:
    TieredWheelMachine(const rules::MachineRules& rules, Odds paidOdds, Odds freeOdds, TieredWheel wheel)
        : Machine(rules, paidOdds, freeOdds), _wheel(std::move(wheel)) {}

    Reach reach() const override { return Reach::Round; }
    std::optional<SharedPool> sharedPool() const override { return SharedPool{.seed = _wheel.grandPool}; }
    FreeSpinAsk freeSpinAsk() const override { return {_wheel.kindMember, _wheel.freeSpinKind}; }
    ForcedSpin testSpin(int number, MachineState& state) const override;
    void forgetTestAim(MachineState& state) const override;
    void addEntryKeys(const MachineState& state, Json& gameInfo) const override;
    /// Its rounds are told by numbers of its own, in place of the free spins that a spin awards.
    void addAnswerKeys(const Numbers& members, Json& response) const override;
    OutcomeClass classOf(const Outcome& outcome) const override;

    bool asksRound(const RoundAsk& ask, const MachineState& state) const override;
    /// A turn is named by the tier that the client shows, which a round turns once at most, so that a turn that is
    /// asked for again is told again.
    std::string stepOf(const RoundAsk& ask) const override;
    RoundAsk typicalAsk(const MachineState& state) const override;
    RoundOutcome playRound(MachineState& state, const RoundAsk& ask, Chips totalBet, Random& random) const override;

    int tierCount() const { return static_cast<int>(_wheel.tiers.size()); }
    /// The owed wheel's tier, within those that the machine has.
    int tierOf(const MachineState& state) const;

protected:
    /// A turn as it is being paid.
    struct Turn {
        int tier = 0;
        int code = 0;
        Chips totalBet = 0;
        MachineState& state;
        Numbers& members;
        RoundOutcome& outcome;
    };

    /// What the code of the drawn cell pays.
    virtual void pay(Turn& turn) const = 0;
    /// The members of every answer, in their resting values.
    virtual Numbers restingMembers(const MachineState& state) const = 0;
    /// Beside the lines, what a free spin's answer tells.
    virtual void judgeFreeSpin(const Spin& spin, Outcome& outcome) const;

    /// The round goes on at the next tier.
    void raiseTier(Turn& turn) const;
    /// The round ends in free spins.
    void awardFreeSpins(Turn& turn, int spins) const;
    /// The turn wins the grand jackpot, paid from the pool as "jackpot_money".
    void payGrand(Turn& turn) const;

    void judge(const Spin& spin, Outcome& outcome) const override;
    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override;
    Numbers drawMembers(const Spin& spin, Random& random) const override;

private:
    /// The cell that a test build's aim stops the wheel on, if it has one.
    std::optional<int> aimedCell(const MachineState& state, int tier) const;

    TieredWheel _wheel;
};

}  // namespace vorpa::server
