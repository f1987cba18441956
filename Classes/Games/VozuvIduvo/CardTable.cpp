/*
 * Lays a hand out card by card in grey, wipes the cards that count into colour and clears the
 * table afterwards. Two states are kept apart: `_cards` is the hand being dealt, while the
 * children of `_places` are what the player sees. `markHand` empties the first and leaves the
 * second, so a finished hand stays on show until `clearShown`. `bind` has to run first, because it
 * puts a node in every place, even where it is given null.
 */
#include "Classes/Games/VozuvIduvo/CardTable.h"

#include <fmt/core.h>

#include "Engine/Actions/Action.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/ProgressBar.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

constexpr std::array<const char*, rules::kSuitCount> kSuitNames{"spade", "heart", "diamond", "clover"};
/// By rank, from the ten.
constexpr std::array<const char*, 5> kRankNames{"10", "j", "q", "k", "a"};

constexpr float kSlideDistance = 1400;
constexpr Seconds kSlideDuration = 0.5;
constexpr Seconds kWipeDelay = 0.3;
constexpr Seconds kWipeDuration = 0.4;
constexpr const char* kShineLayout = "VozuvIduvo/effect_royal_card.lytb";

/// The picture of a card, in grey or in colour.
std::string pictureOf(rules::Card card, bool inColour) {
    // The table of ranks starts at `kTen`, so the rank `kTen` + 1 in suit 2, uncoloured, gives
    // diamond_j_bw.png. `at` throws for a rank or suit outside the tables.
    return fmt::format("VozuvIduvo/{}_{}{}.png", kSuitNames.at(card.suit), kRankNames.at(card.rank - rules::kTen),
                       inColour ? "" : "_bw");
}

}  // namespace

void CardTable::bind(const Places& places) {
    for (std::size_t index = 0; index < places.size(); ++index) {
        _places[index] = places[index] ? places[index] : create<Node>();
        // A place shows only the cards on it.
        _places[index]->setCascade(false);
        _places[index]->setOpacity(0);
    }
}

void CardTable::deal(rules::Card card) {
    if (isFull()) return;
    const Ref<Sprite> sprite = create<Sprite>(pictureOf(card, false));
    sprite->setAnchor(kAnchorCorner);
    sprite->setPosition({kSlideDistance, 0});
    sprite->run(act::moveBy(kSlideDuration, {-kSlideDistance, 0}).eased(ease::out(0.5)));
    // The count before the push is the index of the free place: with two cards down, the third
    // goes to place 2.
    place(static_cast<int>(_cards.size())).addChild(sprite);
    _cards.push_back(card);
}

std::array<rules::Card, rules::kHandSize> CardTable::hand() const {
    std::array<rules::Card, rules::kHandSize> hand{};
    std::copy_n(_cards.begin(), std::min(_cards.size(), hand.size()), hand.begin());
    return hand;
}

void CardTable::markHand(const std::vector<int>& places) {
    for (const int index : places) {
        if (index < 0 || index >= std::ssize(_cards)) continue;
        Node& spot = place(index);
        const Ref<ProgressBar> colour = create<ProgressBar>(pictureOf(_cards[index], true));
        colour->setDirection(ProgressBar::Direction::Upwards);
        colour->setAnchor(kAnchorCorner);
        colour->run(act::sequence({act::delay(kWipeDelay), act::tween(kWipeDuration, [bar = colour.get()](float done) {
                                       bar->setPercent(done * 100);
                                   })}));
        spot.addChild(colour);
        if (const Ref<Node> shine = readLayout(kShineLayout)) {
            shine->setAnchor(kAnchorCorner);
            shine->setPosition(spot.contentSize().center());
            spot.addChild(shine);
        }
    }
    // Only after the loop, which still reads the cards. The table is no longer full from here, so
    // the next deal starts at place 0.
    _cards.clear();
}

void CardTable::discard() {
    _cards.clear();
    clearShown();
}

void CardTable::clearShown() {
    // A hand still being dealt stays where it is from spin to spin.
    if (!_cards.empty()) return;
    for (const Ref<Node>& spot : _places) {
        spot->removeAllChildren();
    }
}

}  // namespace vorpa
