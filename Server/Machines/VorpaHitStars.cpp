#include "Rules/Machines/VorpaHitStars.h"

#include <algorithm>
#include <array>

#include "Server/Machines/ChanceRun.h"

namespace vorpa::server {
namespace {

constexpr const char* kStarCount = "countJackpot";
constexpr const char* kFactor = "multiply";
constexpr const char* kMultiplied = "isMultiHit";
constexpr const char* kAwarded = "getBonusSpin";
/// The star chance: a few featureless paid spins, the last of which wins free spins.
constexpr ChanceRun kStarChance{
    .member = "is_super_bonus_mode", .left = "star_chance_left", .roll = "star_chance_roll", .odds = 500};
constexpr int kStarReels = 3;
constexpr int kLowestJackpot = 5;

/// The factor of the tall wilds in free spins, on runs across all five reels, with its weight.
struct Factor {
    int factor;
    int weight;
};
constexpr std::array<Factor, 4> kFactors{{{2, 45}, {3, 30}, {5, 18}, {10, 7}}};

/// Of the spins that win a star jackpot, how often each count of stars comes, from five: each about ten times rarer.
constexpr std::array<int, 5> kStarWeights{937'500, 100'000, 10'000, 1'000, 100};

/// Free spins for three scatters and for four.
constexpr int kFreeSpins = 8;
constexpr int kMoreFreeSpins = 12;

int starsIn(const rules::Window& window) {
    int stars = 0;
    for (int column = 0; column < kStarReels; ++column) {
        for (const rules::Symbol symbol : window.column(column)) {
            stars += rules::starsOf(symbol);
        }
    }
    return stars;
}

/// Star jackpots from the shared pool by the stars of the first three reels, scatters for eight or twelve free spins,
/// and a factor of the tall wilds in free spins for a run across all five reels. Now and then a featureless paid spin
/// begins the star chance: a few more featureless spins, the last of which wins free spins.
class VorpaHitStarsMachine : public Machine {
public:
    VorpaHitStarsMachine(Odds paidOdds, Odds freeOdds) : Machine(rules::kVorpaHitStars, paidOdds, freeOdds) {}

    std::optional<SharedPool> sharedPool() const override { return SharedPool{.seed = 0, .feedPerMille = 10}; }

    Chips poolWin(const Outcome& outcome, Chips totalBet, Chips pool) const override {
        return rules::kVorpaHitStarsJackpots.label(static_cast<int>(outcome.member(kStarCount)), totalBet, pool);
    }

protected:
    /// In the star chance, nothing else comes until its last spin, which wins free spins.
    Odds oddsOf(const Spin& spin) const override { return kStarChance.oddsOf(spin, Machine::oddsOf(spin)); }

    /// A jackpot is proposed with the stars that it wants; other classes take any stops.
    rules::Stops drawStops(const Spin& spin, OutcomeClass wanted, Random& random) const override {
        rules::Stops stops = Machine::drawStops(spin, wanted, random);
        if (wanted != OutcomeClass::Feature || spin.isFree) return stops;
        const int stars = kLowestJackpot + static_cast<int>(random.weighted(kStarWeights));
        const auto isStar = [](rules::Symbol symbol) { return rules::starsOf(symbol) > 0; };
        for (int tries = 0; tries < kMostTries; ++tries) {
            for (int reel = 0; reel < kStarReels; ++reel) {
                stops[reel] = stopShowing(stripsOf(spin)[reel], rules().rows, {.wanted = isStar}, random);
            }
            if (starsIn(rules::Window(stripsOf(spin), stops, rules().rows)) == stars) break;
        }
        return stops;
    }

    Numbers drawMembers(const Spin& spin, Random& random) const override {
        const int factor = spin.isFree ? kFactors[random.weighted(kFactors, &Factor::weight)].factor : 1;
        Numbers members{{kFactor, factor}, {"bonus_money", 0}};
        kStarChance.draw(spin, random, members);
        return members;
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        const int stars = spin.isFree ? 0 : starsIn(outcome.window);
        outcome.members[kStarCount] = stars;
        outcome.hasFeature = rules::kVorpaHitStarsJackpots.find(stars) != nullptr;
        const bool multiplied = outcome.member(kFactor) > 1 && std::ranges::any_of(outcome.lines.wins, [&](auto& win) {
                                    return win.run.length == rules().columns();
                                });
        outcome.members[kMultiplied] = multiplied ? 1 : 0;

        const int scatters = rules::countScatters(rules(), outcome.window);
        const int award = scatters >= 4 ? kMoreFreeSpins : scatters >= 3 ? kFreeSpins : 0;
        outcome.freeSpinsWon = std::min(award, kMostFreeSpins - spin.state.freeSpins);
        outcome.members[kAwarded] = outcome.freeSpinsWon;
        kStarChance.judge(spin, outcome, !outcome.hasFeature && outcome.freeSpinsWon == 0);
    }

    void settle(const Spin& spin, const Outcome& outcome, MachineState& state) const override {
        Machine::settle(spin, outcome, state);
        kStarChance.settle(spin, outcome, state);
    }

private:
    static constexpr int kMostTries = 1000;
};

}  // namespace

const Machine& vorpaHitStarsMachine() {
    static const VorpaHitStarsMachine machine(
        {.loss = 750, .smallWin = 800, .goodWin = 410, .bigWin = 18, .feature = 14, .freeSpins = 13},
        {.loss = 10, .smallWin = 40, .goodWin = 50, .bigWin = 7});
    return machine;
}

}  // namespace vorpa::server
