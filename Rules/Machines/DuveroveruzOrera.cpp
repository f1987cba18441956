#include "Rules/Machines/DuveroveruzOrera.h"

namespace vorpa::rules {
namespace {

constexpr Symbol kWild = kDuveroveruzOreraJackpot;

/// The leading wild stands for the first other symbol, and the wilds after that for it too.
Run wildLedRun(const MachineRules& rules, Symbols line) {
    Symbol lead = line.front();
    bool isAllWild = true;
    int length = 1;
    for (; length < std::ssize(line); ++length) {
        const Symbol next = line[length];
        if (next == lead || (!isAllWild && next == kWild)) continue;
        if (!isAllWild) break;
        lead = next;
        isAllWild = false;
    }
    return {lead, length, rules.pay(lead, length)};
}

/// The first symbol leads; a wild stands for it until a mix starts, and a mix goes on only until a wild has come.
Run plainRun(const MachineRules& rules, Symbols line) {
    const Symbol lead = line.front();
    Symbol row = lead;
    bool hasWild = false;
    int length = 1;
    for (; length < std::ssize(line); ++length) {
        const Symbol next = line[length];
        if (next == lead) continue;
        if (row == lead && next == kWild) {
            hasWild = true;
            continue;
        }
        if (hasWild) break;
        if (isDuveroveruzOreraBar(lead) && isDuveroveruzOreraBar(next)) {
            row = kDuveroveruzOreraMixedBars;
        } else if (isDuveroveruzOreraSeven(lead) && isDuveroveruzOreraSeven(next)) {
            row = kDuveroveruzOreraMixedSevens;
        } else {
            break;
        }
    }
    return {row, length, rules.pay(row, length)};
}

}  // namespace

Run duveroveruzOreraLine(const MachineRules& rules, Symbols line, int) {
    if (line.empty()) return {};
    const Run wildLed = line.front() == kWild ? wildLedRun(rules, line) : Run{};
    const Run plain = plainRun(rules, line);
    const Run best = plain.pay < wildLed.pay ? wildLed : plain;
    return best.pay > 0 ? best : Run{};
}

}  // namespace vorpa::rules
