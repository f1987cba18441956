#include "Rules/Machines/VorpaHitStars.h"

#include <algorithm>

namespace vorpa::rules {
namespace {

/// What the two readings of a line have found of mixed runs, for both of them.
struct MixMarks {
    bool bars = false;
    bool sevens = false;

    /// Whether `lead` and `next` go on as a mixed run, marking it.
    bool mix(Symbol lead, Symbol next) {
        if (isStarBar(lead) && isStarBar(next)) return bars = true;
        if (isStarSeven(lead) && isStarSeven(next)) return sevens = true;
        return false;
    }
    Symbol rowOf(Symbol lead) const {
        if (bars) return kVorpaHitStarsMixedBars;
        return sevens ? kVorpaHitStarsMixedSevens : lead;
    }
};

/// The leading wilds stand for the first other symbol, which then leads.
Run wildLedRun(const MachineRules& rules, Symbols line, MixMarks& marks) {
    Symbol lead = line.front();
    bool isLeadWild = true;
    int length = 1;
    for (; length < std::ssize(line); ++length) {
        const Symbol next = line[length];
        if (next == lead || next == kVorpaHitStarsWild) continue;
        if (isLeadWild) {
            lead = next;
            isLeadWild = false;
        } else if (!marks.mix(lead, next)) {
            break;
        }
    }
    const Symbol row = marks.rowOf(lead);
    return {row, length, rules.pay(row, length)};
}

/// The first symbol leads, wilds standing for it.
Run plainRun(const MachineRules& rules, Symbols line, MixMarks& marks) {
    const Symbol lead = line.front();
    int length = 1;
    while (length < std::ssize(line) &&
           (line[length] == lead || line[length] == kVorpaHitStarsWild || marks.mix(lead, line[length]))) {
        ++length;
    }
    const Symbol row = marks.rowOf(lead);
    return {row, length, rules.pay(row, length)};
}

}  // namespace

Run vorpaHitStarsLine(const MachineRules& rules, Symbols line, int drawnMultiplier) {
    if (line.empty() || line.front() == kVorpaHitStarsBlank) return {};
    MixMarks marks;
    const Run wildLed = line.front() == kVorpaHitStarsWild ? wildLedRun(rules, line, marks) : Run{};
    const Run plain = plainRun(rules, line, marks);
    Run best = plain.pay < wildLed.pay ? wildLed : plain;
    if (best.pay == 0) return {};
    if (best.length == std::ssize(line)) best.pay *= std::max(drawnMultiplier, 1);
    return best;
}

}  // namespace vorpa::rules
