#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Rules/MachineRules.h"
#include "Rules/Machines/ThreeReels.h"

namespace vorpa::rules {

// clang-format off
inline const StripSet kVozuvIduvoStrips{
    {14, 10, 10, 13, 13, 10, 11, 12, 12, 11},
    {10, 12, 10, 14, 13, 13, 11, 10, 12, 11},
    {10, 10, 12, 10, 11, 11, 12, 14, 13, 13},
};
// clang-format on

inline constexpr Symbol kTen = 10;
inline constexpr Symbol kAce = 14;
/// The suits as the reels show them; a spin's "card_type" is one of these.
inline constexpr Symbol kSpade = 5;
inline constexpr Symbol kClover = 8;
inline constexpr int kSuitCount = 4;
inline constexpr int kHandSize = 5;

/// The middle row of ranks pays in total bets. Three of one rank there also deal a card of that rank.
inline const MachineRules kVozuvIduvo{
    .strips = {kVozuvIduvoStrips, kVozuvIduvoStrips},
    .lines = kThreeReelLines,
    .pays =
        {
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            {0, 0, 0, 2},   // ten
            {0, 0, 1, 2},   // jack
            {0, 0, 1, 3},   // queen
            {0, 1, 2, 4},   // king
            {0, 2, 4, 20},  // ace
        },
    .readLines = 1,
    .payUnit = PayUnit::TotalBet,
    // A hand's, since the lines never make a big win of their own.
    .bigWinPay = 12,
};

/// A card on the table. The suit is 0 to 3: spade, heart, diamond, clover.
struct Card {
    Symbol rank = kTen;
    int suit = 0;

    bool operator==(const Card&) const = default;
};

/// The hands, by the number under which the server names them.
enum class Hand { OnePair, TwoPairs, ThreeOfAKind, Straight, Flush, FullHouse, FourOfAKind, FiveOfAKind, RoyalFlush };
inline constexpr int kHandCount = 9;

/// What each hand pays, in total bets.
inline constexpr std::array<Pay, kHandCount> kHandPays{1, 2, 3, 5, 8, 12, 25, 50, 100};

/// A hand of five cards, with the places of the cards that make it, from the left.
struct MadeHand {
    Hand hand = Hand::OnePair;
    std::vector<int> places;
};

/// The rank that the middle row deals, when it shows three of one.
std::optional<Symbol> dealtRank(const Window& window);

/// Whether a number is a rank, or a suit of a card on the table.
constexpr bool isRank(int rank) {
    return rank >= kTen && rank <= kAce;
}
constexpr bool isSuit(int suit) {
    return suit >= 0 && suit < kSuitCount;
}

/// The best hand of five cards: by suit first (a flush and its betters), then by ranks. Five ranks of 10 to A
/// always make one.
MadeHand evaluateHand(const std::array<Card, kHandSize>& cards);

}  // namespace vorpa::rules
