#include "Rules/Machines/VodudeReriduro.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

constexpr const char* kBomb = "bomb";
constexpr const char* kExtraBonus = "extraBonus";
/// The pumpkins that a bomb can make: the four middle ones.
constexpr int kFirstTarget = 4;
constexpr int kLastTarget = 7;
/// One spin in this many that shows a bomb leaves its bombs alone and pays this many line bets besides its lines.
constexpr int kExtraBonusOdds = 50;
constexpr rules::Pay kExtraBonusPay = 2 * 40;

constexpr Odds kPaidOdds{.loss = 400, .smallWin = 160, .goodWin = 120, .bigWin = 11, .feature = 300, .freeSpins = 10};
constexpr Odds kFreeOdds{.loss = 300, .smallWin = 200, .goodWin = 400, .bigWin = 50};

/// Bombs on the first, middle and last reels turn their cross into the pumpkin that "bomb" names, unless "extraBonus"
/// is 1, which pays two total bets besides. In free spins the rainbow pumpkins lock where they land and the reels
/// spin again while more come, without a request: "win_money" pays the window at the end of that chain.
class PumpkinPatchMachine : public Machine {
public:
    using Machine::Machine;

    /// A spin with bombs is of their class, unless it is a big win or wins free spins.
    OutcomeClass classOf(const Outcome& outcome) const override {
        if (outcome.freeSpinsWon > 0) return OutcomeClass::FreeSpins;
        if (outcome.whole() >= rules().bigWinPay) return OutcomeClass::BigWin;
        return outcome.hasFeature ? OutcomeClass::Feature : Machine::classOf(outcome);
    }

protected:
    Numbers drawMembers(const Spin& spin, Random& random) const override {
        if (spin.isFree) return {{kBomb, 0}, {kExtraBonus, 0}};
        return {{kBomb, random.between(kFirstTarget, kLastTarget)},
                {kExtraBonus, random.between(1, kExtraBonusOdds) == 1 ? 1 : 0}};
    }

    void applyFeature(const Spin& spin, Outcome& outcome) const override {
        if (spin.isFree) {
            outcome.window = rules::rainbowRespins(outcome.stops).window;
            return;
        }
        // The bombs are the feature of paid spins, whatever they make.
        outcome.hasFeature = !rules::pumpkinBombs(outcome.window).empty();
        if (!outcome.hasFeature) outcome.members[kExtraBonus] = 0;
        if (outcome.member(kExtraBonus) != 1) rules::applyPumpkinBombs(outcome.window, outcome.member(kBomb));
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        Machine::judge(spin, outcome);
        if (outcome.member(kExtraBonus) == 1) outcome.pay += kExtraBonusPay;
    }
};

}  // namespace

const Machine& vodudeReriduroMachine() {
    static const PumpkinPatchMachine machine(rules::kVodudeReriduro, kPaidOdds, kFreeOdds);
    return machine;
}

}  // namespace vorpa::server
