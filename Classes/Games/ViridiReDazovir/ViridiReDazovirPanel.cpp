/*
 * Fills the table that tells a wheel panel what to draw, choosing picture and amount from the same
 * pair of tier and cell code.
 */
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirPanel.h"

#include <fmt/format.h>

#include "Rules/Machines/ViridiReDazovir.h"

namespace vorpa {
namespace {

using namespace rules;

// The index is the tier, and the words are parts of the picture and font file names.
constexpr const char* kTiers[]{"mini", "minor", "major", "huge", "grand"};
constexpr int kFirstRichCode = 6;

std::string pictureOf(int tier, int code) {
    const char* word = kTiers[tier];
    if (code == kViridiReDazovirSpinsCode)
        return fmt::format("w_{}_df_free{}.png", word, kViridiReDazovirWheelSpins.at(tier));
    if (code == kViridiReDazovirJackpotCode) return fmt::format("w_{}_df_jackpot.png", word);
    if (code < 0 || code > kViridiReDazovirJackpotCode) return "";
    // A chip code of 5 takes plate 1 and one of 6 plate 2, which on tier 0 reads
    // "w_mini_df_bg2.png".
    return fmt::format("w_{}_df_bg{}.png", word, code < kFirstRichCode ? 1 : 2);
}

/// The panels write what a chip cell pays at the line bet, a twenty-fifth of the total.
std::optional<Chips> amountOf(int tier, int code, Chips totalBet) {
    // Only codes strictly between the two have an amount.
    if (code <= kViridiReDazovirSpinsCode || code >= kViridiReDazovirJackpotCode) return std::nullopt;
    return viridiReDazovirChips(tier, code, totalBet);
}

}  // namespace

const WheelPanelTable ViridiReDazovirPanel::kTable{
    .tiers = {std::begin(kTiers), std::end(kTiers)},
    .picture = pictureOf,
    .amount = amountOf,
    .font = [](int tier) { return fmt::format("ViridiReDazovir/font/font_df_wheel_{}.fnt", kTiers[tier]); },
    .amountAt = {235, 85},
};

}  // namespace vorpa
