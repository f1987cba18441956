#include "Rules/Machines/DoredeZave.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

/// The event of a spin; the plain spin is 0, the only one that the practice server draws so far.
constexpr const char* kEventKind = "eventkind";

/// Zeus's temple: forty lines paid by the screen's table, and storm clouds on the leading reels that open free spins
/// among the clouds.
class DoredeZaveMachine : public Machine {
public:
    DoredeZaveMachine(Odds paidOdds, Odds freeOdds) : Machine(rules::kDoredeZave, paidOdds, freeOdds) {}

    /// The jars' pool, which every player's paid spins feed; the lobby shows it too.
    std::optional<SharedPool> sharedPool() const override {
        return SharedPool{.seed = 8'000'000'000, .feedPerMille = 10};
    }

    void addAnswerKeys(const Numbers& members, Json& response) const override {
        response[kEventKind] = members.contains(kEventKind) ? members.at(kEventKind) : 0;
        for (const char* off : {"isJackpotSelect", "is_super_bonus_mode"}) {
            response[off] = 0;
        }
    }

protected:
    void judge(const Spin&, Outcome& outcome) const override {
        outcome.members[kEventKind] = 0;
        if (rules::cloudsFromFirstReel(outcome.window) < rules::kDoredeZaveCloudsForFreeSpins) return;
        outcome.freeSpinsWon = kFreeSpinsPerAward;
    }
};

}  // namespace

const Machine& doredeZaveMachine() {
    static const DoredeZaveMachine machine(
        {.loss = 440, .smallWin = 300, .goodWin = 250, .bigWin = 18, .freeSpins = 30},
        {.loss = 400, .smallWin = 300, .goodWin = 290, .bigWin = 10});
    return machine;
}

}  // namespace vorpa::server
