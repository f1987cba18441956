#include "Rules/Machines/ViridiReDazovir.h"

#include "Server/Machines/TieredWheelMachine.h"

namespace vorpa::server {
namespace {

using namespace rules;

/// Lines that pay, a wheel, every jackpot up to grand's, each tier's free spins, and a wheel that the sign announces.
std::vector<TestAim> testAims() {
    using enum TestAim::Kind;
    const int tiers = static_cast<int>(kViridiReDazovirWheel.size());
    std::vector<TestAim> aims{{Win}, {Wheel}, {WheelCell, tiers - 1, kViridiReDazovirJackpotCode}};
    for (int tier = 0; tier < tiers; ++tier) {
        aims.push_back({WheelCell, tier, kViridiReDazovirSpinsCode});
    }
    aims.push_back({SignedWheel});
    return aims;
}

/// What the label shows, which the machine works out from the pool of the last answer as it keeps it.
Chips grandOf(Chips pool, Chips totalBet) {
    return viridiReDazovirJackpotLabel(viridiReDazovirAnsweredPool(pool), totalBet);
}

/// Jade Wyrm: three pearls on the centre row open a wheel of sixty cells, which pays chips or the tier's free spins,
/// or its jackpot and a turn of the next of five tiers; the grand jackpot ends the round.
class ViridiReDazovirMachine : public TieredWheelMachine {
public:
    ViridiReDazovirMachine(Odds paidOdds, Odds freeOdds)
        : TieredWheelMachine(kViridiReDazovir, paidOdds, freeOdds,
                             {.kindMember = "is_bonus_mode",
                              .wheelKind = 2,
                              .freeSpinKind = 1,
                              .tierMember = "bonus_tier",
                              .tiers = tiersOf(kViridiReDazovirWheel),
                              .climbCode = kViridiReDazovirJackpotCode,
                              .testAims = testAims(),
                              .grandPool = kViridiReDazovirGrandPool,
                              .grandOf = grandOf}) {}

protected:
    void pay(Turn& turn) const override {
        if (turn.code == kViridiReDazovirJackpotCode) {
            // Below grand, twenty-fifths of the total bet; grand pays what its label shows.
            if (turn.tier < static_cast<int>(kViridiReDazovirJackpotLineBets.size())) {
                turn.outcome.extraWins["jackpot_money"] =
                    turn.totalBet / 25 * kViridiReDazovirJackpotLineBets.at(turn.tier);
            } else {
                payGrand(turn);
            }
            turn.members["is_tier_increase"] = 1;
            if (turn.tier + 1 < tierCount()) raiseTier(turn);
        } else if (turn.code == kViridiReDazovirSpinsCode) {
            awardFreeSpins(turn, kViridiReDazovirWheelSpins.at(turn.tier));
        } else {
            turn.outcome.win = viridiReDazovirChips(turn.tier, turn.code, turn.totalBet);
        }
    }

    Numbers restingMembers(const MachineState&) const override {
        return {{"enter_bonus", 0},  {"wheel_index", 0},      {"wheel_value", 0}, {"jackpot_money", 0},
                {"bonus_money", 0},  {"is_tier_increase", 0}, {"reel_kind", 0},   {"sign_bonus_enter", 0},
                {"is_sign_mode", 0}, {"debug_spin_no", 0}};
    }
};

}  // namespace

const Machine& viridiReDazovirMachine() {
    // Every win of the centre row pays at least the bet; three dragons are its big win.
    static const ViridiReDazovirMachine machine({.loss = 1000, .goodWin = 520, .bigWin = 5, .freeSpins = 15},
                                                {.loss = 10, .goodWin = 70, .bigWin = 20});
    return machine;
}

}  // namespace vorpa::server
