/*
 * Looks up pays and wild factors, splits a total bet and counts scatters, all from the tables of
 * the `MachineRules` passed in. Unknown symbols give 0, and a refused bet gives an empty optional.
 */
#include "Rules/MachineRules.h"

#include <iterator>

#include "Rules/Bets.h"

namespace vorpa::rules {

Pay MachineRules::pay(Symbol symbol, int length) const {
    if (symbol < 0 || symbol >= std::ssize(pays)) return 0;
    return length < std::ssize(pays[symbol]) ? pays[symbol][length] : 0;
}

int MachineRules::multiplierOf(Symbol symbol, int drawnMultiplier) const {
    const auto found = multipliers.find(symbol);
    if (found == multipliers.end()) return 0;
    return found->second == kDrawnMultiplier ? drawnMultiplier : found->second;
}

std::optional<Bet> readBet(const MachineRules& rules, Chips totalBet) {
    if (totalBet <= 0 || (rules.mostTotalBet > 0 && totalBet > rules.mostTotalBet)) return std::nullopt;
    for (const int factor : rules.betFactors) {
        const Chips lines = Chips{rules.lineCount()} * factor;
        // The first factor that fits is taken, so the order of `betFactors` matters: with 25 lines
        // and factors 1 and 2, a total of 500 is tried as line bet 20, then 10.
        if (totalBet % lines == 0 && isLineBet(totalBet / lines)) return Bet{totalBet / lines, factor};
    }
    return std::nullopt;
}

int countScatters(const MachineRules& rules, const Window& window) {
    int count = 0;
    for (int column = 0; column < window.columns(); ++column) {
        for (int row = 0; row < window.rows(); ++row) {
            // `scatterRule.reels` is not consulted, so a scatter counts on whichever reel it
            // stands.
            const bool counts = rules.scatterRule.onlyRow < 0 || rules.scatterRule.onlyRow == row;
            count += counts && rules.scatters.contains(window[{row, column}]) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace vorpa::rules
