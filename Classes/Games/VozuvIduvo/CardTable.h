#pragma once

#include <array>
#include <vector>

#include "Engine/Scene/Node.h"
#include "Rules/Machines/VozuvIduvo.h"

namespace vorpa {

/// The five places of the upper table of the card machine, where a hand is dealt one card a qualifying spin. A card
/// lies in grey; the cards that make the hand are wiped into colour once it is complete.
class CardTable {
public:
    using Places = std::array<Ref<Node>, rules::kHandSize>;

    /// Places that the layout lacks are made here and never shown.
    void bind(const Places& places);

    /// Slides a card onto the next free place.
    void deal(rules::Card card);
    /// The cards of the hand being dealt, from the left. A complete hand is no longer being dealt.
    const std::vector<rules::Card>& cards() const { return _cards; }
    bool isFull() const { return std::ssize(_cards) == rules::kHandSize; }
    /// The five cards as they lie; only while the table is full.
    std::array<rules::Card, rules::kHandSize> hand() const;
    /// Colours the cards at `places` and ends the hand, which stays on show until `clearShown`.
    void markHand(const std::vector<int>& places);
    /// Takes the cards away at once.
    void discard();
    /// Takes away a hand that has been shown.
    void clearShown();

private:
    Node& place(int index) const { return *_places.at(index); }

    Places _places;
    std::vector<rules::Card> _cards;
};

}  // namespace vorpa
