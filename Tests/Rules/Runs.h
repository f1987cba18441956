#pragma once

#include <gmock/gmock.h>

#include "Rules/LineEvaluation.h"

namespace vorpa::rules {

/// A line, with the run that pays on it as worked out by hand.
struct Line {
    std::vector<Symbol> symbols;
    Symbol symbol;
    int length;
    Pay pay;
};

inline void expectRuns(const MachineRules& rules, int drawnMultiplier, std::initializer_list<Line> lines) {
    for (const Line& line : lines) {
        const Run run = bestRun(rules, line.symbols, drawnMultiplier);
        EXPECT_EQ(std::tie(run.symbol, run.length, run.pay), std::tie(line.symbol, line.length, line.pay))
            << testing::PrintToString(line.symbols) << " with " << drawnMultiplier << " drawn";
    }
}

}  // namespace vorpa::rules
