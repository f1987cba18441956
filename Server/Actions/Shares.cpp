#include "Server/Shares.h"

#include "Rules/Levels.h"
#include "Server/FeatureRegistry.h"
#include "Server/Machines/Machine.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Machines/Seat.h"
#include "Server/UserInfo.h"

namespace vorpa::server {
namespace {

/// The shares that answers have offered and that have not been rewarded yet.
struct OfferedShares {
    int count = 0;
    VORPA_STATE(OfferedShares, count)
};

/// The run of free spins under way at one machine, which may be shared when it ends.
struct FreeSpinRunShare {
    Chips win = 0;
    int spinsWon = 0;
    VORPA_STATE(FreeSpinRunShare, win, spinsWon)
};

void offerShareIf(Player& player, bool isOffered) {
    if (isOffered) offerShare(player);
}

void followFreeSpinRun(Request& request, const SpinReport& spin, Chips bigWin) {
    FreeSpinRunShare& run = request.player.state<FreeSpinRunShare>(spin.machine);
    if (!spin.isFree) run = {};
    run.win += spin.win;
    run.spinsWon += spin.outcome->freeSpinsWon;
    if (!spin.isFree || run.spinsWon == 0 || request.player.state<Seat>(spin.machine).freeSpins > 0) return;
    offerShareIf(request.player, run.win >= bigWin);
    offerShareIf(request.player, run.spinsWon >= rules::kSharedFreeSpinRun);
    run = {};
}

}  // namespace

void offerShare(Player& player) {
    ++player.state<OfferedShares>().count;
}

/// The game's popups offer to share a big win, a five of a kind, a completed ticket, wilds on every reel, a long chain
/// of cascades, a run of free spins that won much or lasted long, and a jackpot that a round's step wins.
void offerSpinShares(Request& request, const SpinReport& spin) {
    const Machine* machine = findMachine(spin.machine);
    // A step of a round has no reels of its own; the celebration of its jackpot offers a share.
    if (!spin.outcome) return offerShareIf(request.player, spin.isJackpot);
    if (!machine) return;
    const rules::MachineRules& rules = machine->rules();
    // What the spin credits besides its lines, such as a jackpot, is part of the win that its popup shares.
    offerShareIf(request.player, !spin.isFree && spin.win >= rules.bigWinPay * rules.unitOf(spin.totalBet));
    offerShareIf(request.player, spin.outcome->lines.fiveOfAKind != rules::kNoSymbol);
    offerShareIf(request.player, spin.completesTicket);
    offerShareIf(request.player, rules::hasWildOnEveryReel(rules, spin.outcome->window));
    offerShareIf(request.player, machine->reach() == Reach::Chain && spin.outcome->hasFeature);
    // A run's total is a big one by the line bet, whatever the machine's unit.
    followFreeSpinRun(request, spin, rules::kBigWinPay * (spin.totalBet / rules.lineCount()));
}

/// The reward for a share that an answer offered. The "money" that the client names is not trusted.
Json receiveBonusChip(Request& request) {
    int& offered = request.player.state<OfferedShares>().count;
    require(offered > 0, "There is no share to reward.");
    --offered;
    request.player.credit(rules::kShareBonus);
    return withUserInfo(request);
}

}  // namespace vorpa::server
