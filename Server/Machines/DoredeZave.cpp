#include "Rules/Machines/DoredeZave.h"

#include <array>

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

using rules::ZeusEvent;

constexpr const char* kEventKind = "eventkind";
/// The free spins that the spin awards.
constexpr const char* kBonusSpins = "getBonusSpin";

struct EventChance {
    ZeusEvent event;
    int weight;
};

/// How often a paid spin stages each event, before the class of the spin is drawn: a class keeps only the events that
/// fit it, so the events of one class come in these proportions and the class's odds say how often. Midas turns to
/// the four treasures at 1:2:3:4 and Dionysus multiplies by 2, 3, 5 and 10 at 50:30:15:5.
constexpr std::array kEventChances{
    EventChance{ZeusEvent::None, 1000},
    EventChance{ZeusEvent::StormOfThirty, 2},
    EventChance{ZeusEvent::StormOfTwenty, 4},
    EventChance{ZeusEvent::StormOfTen, 60},
    EventChance{ZeusEvent::StormOfFifteen, 40},
    EventChance{ZeusEvent{5}, 3},
    EventChance{ZeusEvent{6}, 6},
    EventChance{ZeusEvent{7}, 9},
    EventChance{ZeusEvent{8}, 12},
    EventChance{ZeusEvent{9}, 150},
    EventChance{ZeusEvent{10}, 90},
    EventChance{ZeusEvent{11}, 45},
    EventChance{ZeusEvent{12}, 15},
};

ZeusEvent eventOf(const Outcome& outcome) {
    return rules::zeusEventOf(outcome.member(kEventKind));
}

/// Zeus's temple: forty lines paid by the screen's table, and the events that the god stages in paid spins. Storm
/// clouds on the leading reels, or a storm, open free spins among the clouds; Midas turns the window to one treasure;
/// Dionysus multiplies a win.
class DoredeZaveMachine : public Machine {
public:
    DoredeZaveMachine(Odds paidOdds, Odds freeOdds) : Machine(rules::kDoredeZave, paidOdds, freeOdds) {}

    /// The jars' pool, which every player's paid spins feed; the lobby shows it too.
    std::optional<SharedPool> sharedPool() const override {
        return SharedPool{.seed = 8'000'000'000, .feedPerMille = 10};
    }

    void addAnswerKeys(const Numbers& members, Json& response) const override {
        const auto told = [&members](const char* name) { return members.contains(name) ? members.at(name) : 0; };
        response[kEventKind] = told(kEventKind);
        response[kBonusSpins] = told(kBonusSpins);
        for (const char* off : {"isJackpotSelect", "is_super_bonus_mode"}) {
            response[off] = 0;
        }
    }

protected:
    Numbers drawMembers(const Spin& spin, Random& random) const override {
        if (spin.isFree || spin.isRespin) return {{kEventKind, 0}};
        const EventChance& chance = kEventChances[random.weighted(kEventChances, &EventChance::weight)];
        return {{kEventKind, static_cast<int>(chance.event)}};
    }

    void applyFeature(const Spin&, Outcome& outcome) const override {
        const ZeusEvent event = eventOf(outcome);
        if (!rules::isMidas(event)) return;
        std::ranges::fill(outcome.window.symbols(), rules::midasTreasure(event));
    }

    void judge(const Spin& spin, Outcome& outcome) const override {
        ZeusEvent event = eventOf(outcome);
        const bool hasClouds = rules::cloudsFromFirstReel(outcome.window) >= rules::kDoredeZaveCloudsForFreeSpins;
        // A storm that brings its clouds needs them on the reels, and Dionysus a win to multiply.
        const bool needsClouds = rules::isStorm(event) && !rules::strikesClouds(event);
        if ((needsClouds && !hasClouds) || (rules::isDionysus(event) && outcome.pay == 0)) event = ZeusEvent::None;
        outcome.members[kEventKind] = static_cast<int>(event);

        if (rules::isStorm(event)) {
            outcome.freeSpinsWon = rules::stormFreeSpins(event);
        } else if (hasClouds) {
            outcome.freeSpinsWon = spin.isFree ? rules::kDoredeZaveFreeSpinsAgain : rules::kDoredeZaveFreeSpins;
        }
        if (rules::isDionysus(event)) outcome.pay *= rules::dionysusFactor(event);
        outcome.hasFeature = rules::isMidas(event) || rules::isDionysus(event);
        outcome.members[kBonusSpins] = outcome.freeSpinsWon;
    }
};

}  // namespace

const Machine& doredeZaveMachine() {
    static const DoredeZaveMachine machine(
        {.loss = 880, .smallWin = 600, .goodWin = 380, .bigWin = 24, .feature = 14, .freeSpins = 17},
        {.loss = 400, .smallWin = 300, .goodWin = 290, .bigWin = 10});
    return machine;
}

}  // namespace vorpa::server
