/*
 * Plays a spin by trial: a class of outcome is drawn by the odds, then stops are drawn and judged
 * over and over until an outcome of that class turns up. `play` goes through `draw`, or straight
 * to `outcomeAt` when the stops are forced, and `settle` then writes the one outcome kept into the
 * player's state. Candidates are judged against a copy of the state from before the spin, so
 * rejected ones leave no trace. Machines override single steps, such as `drawStops` or `judge`,
 * and the defaults here serve where they don't.
 */
#include "Server/Machines/Machine.h"

#include <array>

namespace vorpa::server {
namespace {

/// After this many candidates the last one stands, whatever its class, so that no request can run for ever.
constexpr int kMostCandidates = 200'000;
/// A newcomer who has met none of a class by this many paid spins at a machine meets it on the next: about seven
/// minutes of play, so that free spins and a big win come within the first quarter of an hour.
constexpr int kNewcomersWait = 50;
/// The classes that a newcomer is shown, the first that is due first.
constexpr std::array kShownToNewcomers{OutcomeClass::FreeSpins, OutcomeClass::Feature, OutcomeClass::BigWin};

// The index drawn is cast to the class, so the weights must stand in the order of `OutcomeClass`;
// the assertion checks only their number. Weights are relative: a loss of 450 among 1000 in all is
// wanted on 45% of draws.
OutcomeClass drawClass(const Odds& odds, Random& random) {
    const std::array weights{odds.loss, odds.smallWin, odds.goodWin, odds.bigWin, odds.feature, odds.freeSpins};
    static_assert(weights.size() == kOutcomeClassCount);
    return static_cast<OutcomeClass>(random.weighted(weights));
}

int weightOf(const Odds& odds, OutcomeClass outcomeClass) {
    switch (outcomeClass) {
        case OutcomeClass::BigWin:
            return odds.bigWin;
        case OutcomeClass::Feature:
            return odds.feature;
        case OutcomeClass::FreeSpins:
            return odds.freeSpins;
        default:
            return 0;
    }
}

// Expects the state from before the spin: `paidSpins` of 50 means that this is the fifty-first.
// One class is due at a time, and a class of weight 0 is passed over, so a machine without free
// spins starts with the feature and may owe the big win on the next paid spin.
std::optional<OutcomeClass> dueToNewcomer(const Spin& spin, const Odds& odds) {
    if (spin.isFree || spin.isRespin || spin.state.paidSpins < kNewcomersWait) return {};
    for (const OutcomeClass outcomeClass : kShownToNewcomers) {
        if (!spin.state.hasCome[static_cast<int>(outcomeClass)] && weightOf(odds, outcomeClass) > 0) {
            return outcomeClass;
        }
    }
    return {};
}

}  // namespace

// Tries every stop of the strip, whose end runs on into its start: with 20 symbols and three rows,
// stop 19 shows symbols 19, 0 and 1. With `count` exactly that many must show, otherwise one is
// enough. If no stop fits, any stop may come, so callers must still judge the result.
int stopShowing(const rules::Strip& strip, int rows, const Showing& showing, Random& random) {
    const int length = static_cast<int>(strip.size());
    const int firstRow = showing.onlyRow.value_or(0);
    const int lastRow = showing.onlyRow.value_or(rows - 1);
    std::vector<int> stops;
    for (int stop = 0; stop < length; ++stop) {
        int shown = 0;
        for (int row = firstRow; row <= lastRow; ++row) {
            if (showing.wanted(strip[rules::wrap(stop + row, length)])) ++shown;
        }
        if (showing.count ? shown == *showing.count : shown > 0) stops.push_back(stop);
    }
    return stops.empty() ? random.between(0, length - 1) : random.pick(stops);
}

Outcome Machine::play(MachineState& state, bool isFree, bool isRespin, Random& random, const ForcedSpin& forced) const {
    // `settle` changes `state`, while the newcomer check after it still needs the counts from
    // before the spin.
    const MachineState before = state;
    const Spin spin{before, isFree, isRespin};
    Outcome outcome = forced.stops.empty() ? draw(spin, random, forced) : outcomeAt(forced.stops, spin, random, forced);
    settle(spin, outcome, state);
    if (!isFree && !isRespin) {
        // A class that the strips could not show when it was due is not tried again on every spin.
        if (const auto due = dueToNewcomer(spin, oddsOf(spin))) state.hasCome[static_cast<int>(*due)] = true;
        state.hasCome[static_cast<int>(classOf(outcome))] = true;
        ++state.paidSpins;
    }
    return outcome;
}

void Machine::enter(MachineState& state) const {
    state.isRespinOwed = false;
    state.counters.clear();
}

// The order decides: a spin that wins free spins or has a feature is classed so however much it
// pays. Below that, with a bet worth 40, a pay of 39 is a small win and 40 a good one.
OutcomeClass Machine::classOf(const Outcome& outcome) const {
    if (outcome.freeSpinsWon > 0) return OutcomeClass::FreeSpins;
    if (outcome.hasFeature || outcome.givesRespin) return OutcomeClass::Feature;
    const rules::Pay pay = outcome.whole();
    if (pay >= _rules.bigWinPay) return OutcomeClass::BigWin;
    if (pay >= _rules.betPay()) return OutcomeClass::GoodWin;
    return pay > 0 ? OutcomeClass::SmallWin : OutcomeClass::Loss;
}

bool Machine::asksRound(const RoundAsk& ask, const MachineState&) const {
    if (ask.action != "game") return false;
    return ask.sent.number("is_select_mode", 0, 1) == 1 || ask.sent.number("is_bonus_mode", 0, 2) == 2;
}

// Clears the debt without paying. An override has to clear `roundOwed` itself once its round is
// over.
RoundOutcome Machine::playRound(MachineState& state, const RoundAsk&, Chips, Random&) const {
    state.roundOwed = 0;
    return {};
}

RoundAsk Machine::typicalAsk(const MachineState&) const {
    return {"game", {0, [](const std::string&, int, int) { return std::optional<int>{}; }}};
}

rules::Stops Machine::drawStops(const Spin& spin, OutcomeClass, Random& random) const {
    rules::Stops stops;
    stops.reserve(rulesOf(spin).columns());
    for (const rules::Strip& strip : stripsOf(spin)) {
        stops.push_back(random.between(0, static_cast<int>(strip.size()) - 1));
    }
    return stops;
}

Numbers Machine::drawMembers(const Spin& spin, Random& random) const {
    Numbers members;
    for (const DrawnMember& member : _members) {
        if (spin.isFree || !member.isOnlyInFreeSpins)
            members[member.name] = random.between(member.lowest, member.highest);
    }
    return members;
}

void Machine::judge(const Spin& spin, Outcome& outcome) const {
    if (spin.isFree && !_rules.retriggers) return;
    if (rules::countScatters(_rules, outcome.window) >= _rules.scatterRule.forFreeSpins) {
        outcome.freeSpinsWon = kFreeSpinsPerAward;
    }
}

// A free spin is used up before new ones are added: with 3 left, an award leaves 2 and the award.
// Overrides call this first where they go by the free spins that remain.
void Machine::settle(const Spin& spin, const Outcome& outcome, MachineState& state) const {
    const bool isGivenBack = _rules.givesBackLosingSpin && outcome.pay == 0;
    if (spin.isFree && !isGivenBack) --state.freeSpins;
    if (!spin.isFree) state.counters.clear();
    state.freeSpins += outcome.freeSpinsWon;
    state.isRespinOwed = outcome.givesRespin;
}

const rules::StripSet& Machine::stripsOf(const Spin& spin) const {
    const rules::MachineRules& rules = rulesOf(spin);
    // Machines without strips of their own for free spins use the normal ones there too.
    return rules.strips[spin.isFree && rules.strips.size() > rules::kFreeSpinStrips ? rules::kFreeSpinStrips
                                                                                    : rules::kNormalStrips];
}

Outcome Machine::draw(const Spin& spin, Random& random, const ForcedSpin& forced) const {
    if (!forced.outcomeClass && !forced.where && isLeftToChance(spin))
        return outcomeAt(drawStops(spin, OutcomeClass::Loss, random), spin, random, forced);
    Odds odds = oddsOf(spin);
    // Stops the draw from wanting an award that would pass the limit; a forced class is still
    // honoured.
    if (spin.state.freeSpins + kFreeSpinsPerAward > kMostFreeSpins) odds.freeSpins = 0;
    const std::optional<OutcomeClass> due = forced.outcomeClass ? forced.outcomeClass : dueToNewcomer(spin, odds);
    // `drawClass` runs even when a class is due, so a random number is used up either way.
    const OutcomeClass wanted = due.value_or(drawClass(odds, random));
    // A condition given without a class is enough alone; the class drawn then only guides
    // `drawStops`.
    const bool needsClass = forced.outcomeClass || !forced.where;
    for (int candidates = 1;; ++candidates) {
        Outcome outcome = outcomeAt(drawStops(spin, wanted, random), spin, random, forced);
        const bool fits = (!needsClass || classOf(outcome) == wanted) && (!forced.where || forced.where(outcome));
        if (fits || candidates == kMostCandidates) return outcome;
    }
}

Outcome Machine::outcomeAt(rules::Stops stops, const Spin& spin, Random& random, const ForcedSpin& forced) const {
    Outcome outcome;
    const rules::MachineRules& rules = rulesOf(spin);
    outcome.window = rules::Window(stripsOf(spin), stops, rules.rows);
    outcome.stops = std::move(stops);
    outcome.members = forced.members;
    // `merge` keeps keys already there, so a forced member wins over the drawn one.
    outcome.members.merge(drawMembers(spin, random));
    // Comes before the lines are evaluated, so that symbols it puts in the window count, and
    // `judge` comes last, so that it can replace the pay.
    applyFeature(spin, outcome);
    outcome.lines = rules::evaluate(rules, outcome.window, outcome.member("multiply"));
    outcome.pay = outcome.lines.total;
    judge(spin, outcome);
    return outcome;
}

}  // namespace vorpa::server
