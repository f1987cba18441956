/*
 * Fills the table behind the wheel's panels: from a tier, 0 for mini to 3 for grand, and a panel
 * code, its functions choose the picture and the chips amount.
 */
#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivPanel.h"

#include <fmt/format.h>

#include "Rules/Machines/DazevazAdiviviv.h"

namespace vorpa {
namespace {

using namespace rules;

constexpr const char* kTiers[]{"mini", "minor", "major", "grand"};
constexpr int kGrand = 3;
constexpr int kLastChipCode = 5;

std::string pictureOf(int tier, int code) {
    const char* word = kTiers[tier];
    if (code <= kLastChipCode) return fmt::format("w_{}_vam_base.png", word);
    if (code == kDazevazAdivivivJackpotCode) return fmt::format("w_{}_vam_jackpot.png", word);
    // The grand tier must return here, before the step and free spin cases, so the spins table is
    // read for tiers 0 to 2 only, with the small spins code as index 0.
    if (tier == kGrand) return code == kDazevazAdivivivSmallSpinsCode ? "w_grand_vam_free.png" : "";
    if (code == kDazevazAdivivivStepCode) return fmt::format("w_{}_vam_next.png", word);
    const int spins = kDazevazAdivivivWheelSpins.at(tier).at(code - kDazevazAdivivivSmallSpinsCode);
    return fmt::format("w_{}_vam_free{}.png", word, spins);
}

// Codes 0 to 5 carry chips; any other code gives nullopt rather than zero.
std::optional<Chips> amountOf(int tier, int code, Chips totalBet) {
    if (code < 0 || code > kLastChipCode) return std::nullopt;
    return dazevazAdivivivChips(tier, code, totalBet);
}

}  // namespace

const WheelPanelTable DazevazAdivivivPanel::kTable{
    .tiers = {std::begin(kTiers), std::end(kTiers)},
    .picture = pictureOf,
    .amount = amountOf,
    .font = [](int) { return std::string("DazevazAdiviviv/font/vamp_payoutfont.fnt"); },
    .amountAt = {250, 90},
    .size = {499, 130},
};

}  // namespace vorpa
