/*
 * Reads the rank dealt by the middle row and names the hand that five cards make. Evaluation sorts
 * the cards once by rank, so equal ranks lie side by side and a kind shows in a few comparisons of
 * fixed positions. The helpers depend on their order: each later one takes for granted that the
 * earlier ones found nothing. The places in a result index the cards as they were passed in, not
 * as sorted.
 */
#include "Rules/Machines/VozuvIduvo.h"

#include <algorithm>
#include <numeric>

namespace vorpa::rules {
namespace {

/// The cards by rank, lowest first; equal ranks keep the order of their places.
struct Sorted {
    std::array<int, kHandSize> places{};
    std::array<Symbol, kHandSize> ranks{};
};

Sorted sortByRank(const std::array<Card, kHandSize>& cards) {
    Sorted sorted;
    std::iota(sorted.places.begin(), sorted.places.end(), 0);
    // Ranks 12, 10, 12, 10, 14 give places 1, 3, 0, 2, 4 and sorted ranks 10, 10, 12, 12, 14.
    std::ranges::stable_sort(sorted.places, {}, [&](int place) { return cards[place].rank; });
    for (int i = 0; i < kHandSize; ++i) {
        sorted.ranks[i] = cards[sorted.places[i]].rank;
    }
    return sorted;
}

/// A hand made by the sorted cards `from` to `to`.
MadeHand madeOf(Hand hand, const Sorted& sorted, int from, int to) {
    MadeHand made{hand, {}};
    for (int i = from; i <= to; ++i) {
        made.places.push_back(sorted.places[i]);
    }
    // Sorting by rank has mixed up the places, and a hand lists them from the left.
    std::ranges::sort(made.places);
    return made;
}

MadeHand allFive(Hand hand) {
    return {hand, {0, 1, 2, 3, 4}};
}

/// Five, four of a kind or a full house, which rank alike whatever the suits.
std::optional<MadeHand> ofAKind(const Sorted& sorted) {
    const auto& r = sorted.ranks;
    // In sorted ranks, equal ends mean that everything between is equal too. Five must be tested
    // first, since it would also pass as four.
    if (r[0] == r[4]) return allFive(Hand::FiveOfAKind);
    if (r[0] == r[3]) return madeOf(Hand::FourOfAKind, sorted, 0, 3);
    if (r[1] == r[4]) return madeOf(Hand::FourOfAKind, sorted, 1, 4);
    if ((r[0] == r[2] && r[3] == r[4]) || (r[0] == r[1] && r[2] == r[4])) return allFive(Hand::FullHouse);
    return std::nullopt;
}

bool isBroadway(const Sorted& sorted) {
    return sorted.ranks == std::array<Symbol, kHandSize>{10, 11, 12, 13, 14};
}

MadeHand pairs(const Sorted& sorted) {
    const auto& r = sorted.ranks;
    for (int from : {0, 1, 2}) {
        if (r[from] == r[from + 2]) return madeOf(Hand::ThreeOfAKind, sorted, from, from + 2);
    }
    int distinct = 1;
    for (int i = 1; i < kHandSize; ++i) {
        distinct += r[i] != r[i - 1] ? 1 : 0;
    }
    // With no three alike, three distinct ranks mean two pairs and an odd card, which sorts first,
    // last or, as in 10, 10, 12, 14, 14, into the middle.
    if (distinct == 3) {
        if (r[0] != r[1]) return madeOf(Hand::TwoPairs, sorted, 1, 4);
        if (r[3] != r[4]) return madeOf(Hand::TwoPairs, sorted, 0, 3);
        MadeHand made = madeOf(Hand::TwoPairs, sorted, 0, 1);
        for (int i : {3, 4}) {
            made.places.push_back(sorted.places[i]);
        }
        std::ranges::sort(made.places);
        return made;
    }
    for (int i = 1; i < kHandSize; ++i) {
        if (r[i] == r[i - 1]) return madeOf(Hand::OnePair, sorted, i - 1, i);
    }
    // Five distinct ranks from 10 to 14 were already taken as a straight, so only ranks outside
    // that range get here.
    return {Hand::OnePair, {}};
}

}  // namespace

std::optional<Symbol> dealtRank(const Window& window) {
    const Symbol first = window[{kMiddleRow, 0}];
    for (int column = 1; column < window.columns(); ++column) {
        if (window[{kMiddleRow, column}] != first) return std::nullopt;
    }
    return isRank(first) ? std::optional{first} : std::nullopt;
}

MadeHand evaluateHand(const std::array<Card, kHandSize>& cards) {
    const Sorted sorted = sortByRank(cards);
    const bool isFlush = std::ranges::all_of(cards, [&](const Card& card) { return card.suit == cards[0].suit; });
    if (isBroadway(sorted)) return allFive(isFlush ? Hand::RoyalFlush : Hand::Straight);
    // Kinds come before the flush because they pay more: 10, 10, 10, 13, 13 in one suit is a full
    // house.
    if (const std::optional<MadeHand> made = ofAKind(sorted)) return *made;
    return isFlush ? allFive(Hand::Flush) : pairs(sorted);
}

}  // namespace vorpa::rules
