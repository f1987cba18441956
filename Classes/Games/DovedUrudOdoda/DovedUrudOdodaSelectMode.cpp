/*
 * Puts the server's cards on the pick board and plays what each pick finds. `setCardInfo` deals
 * the cards, a tap goes to `PickBoard::tap`, and the overrides here mark the tapped card, take
 * over the answer, fly the result card and hold the board for a look at the end. `_hits` is
 * shared: `drawLights` shows it and `takesTaps` closes the board by it. The steps that take time
 * receive a `done` callback and call it when their timers and actions have run out.
 */
#include "Classes/Games/DovedUrudOdoda/DovedUrudOdodaSelectMode.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/Core/Sounds.h"
#include "Engine/Base/Log.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Particles.h"
#include "Rules/Machines/DovedUrudOdoda.h"

namespace vorpa {
namespace {

constexpr int kOpened = 10;
constexpr int kJoker = 1;
constexpr const char* kBack = "DovedUrudOdoda_v2/btn_choice.png";
constexpr const char* kClickSound = "DovedUrudOdoda_v2/sound/eff_bonus_pick_click.mp3";
constexpr const char* kConfirmSound = "DovedUrudOdoda_v2/sound/eff_bonus_pick_confirm.mp3";
constexpr Color kDimmed{100, 100, 100};

constexpr Seconds kBeforeResultCard = 1;
constexpr Seconds kResultCardGrows = 0.1;
constexpr Seconds kResultCardStays = 0.3;
constexpr Seconds kResultCardFlies = 0.3;
constexpr float kResultCardLands = 0.3f;
constexpr Vec2 kResultCardHome{568, 340};
constexpr Seconds kAfterResultCard = 1;
constexpr Seconds kAfterReveal = 2;
constexpr Seconds kSparkles = 1;

const auto& kFactors = rules::kDovedUrudOdodaFactors;

/// Where the result card lands: at the joker's place or at the row of its factor, in the order of `kFactors`.
constexpr Vec2 kJokerRow{966, 340};
constexpr std::array<Vec2, 4> kFactorRows{{{966, 166}, {966, 266}, {966, 366}, {966, 466}}};

/// The index of a card's content in `kFactors`; -1 for the joker and for anything else.
int factorIndex(int content) {
    const auto found = std::ranges::find(kFactors, content);
    return found == kFactors.end() ? -1 : static_cast<int>(found - kFactors.begin());
}

bool isKnown(int content) {
    return content == kJoker || factorIndex(content) >= 0;
}

// Content that is neither the joker nor a factor, such as the 0 of an unknown card, shows the
// back.
std::string pictureOf(int content) {
    if (content == kJoker) return "DovedUrudOdoda_v2/btn_choice_all.png";
    return isKnown(content) ? fmt::format("DovedUrudOdoda_v2/btn_choice_x{}.png", content) : kBack;
}

// 14 becomes an open card holding 4, 11 an open joker, 4 a closed card holding 4, and 0 a closed
// card of unknown content. The button stays null, since the number says nothing of it.
PickBoard::Item itemOf(int told) {
    const bool isOpen = told > kOpened;
    return {nullptr, isOpen ? told - kOpened : told, isOpen};
}

}  // namespace

// The names are built from `kFactors`: factor 2 binds `_firstLightX2`, `_secondLightX2`,
// `_thirdLightX2` and `_selectX2`. Cards are named from 1 but stored from 0, so `_card1Btn` is
// `_cardButtons[0]`.
bool DovedUrudOdodaSelectMode::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    constexpr std::array<std::string_view, 3> kOrdinals{"first", "second", "third"};
    MemberBinder member{name, node};
    for (std::size_t factor = 0; factor < kFactors.size(); ++factor) {
        for (std::size_t light = 0; light < kOrdinals.size(); ++light) {
            const std::string lightName = fmt::format("_{}LightX{}", kOrdinals[light], kFactors[factor]);
            member(lightName, _lights[factor][light]);
        }
        member(fmt::format("_selectX{}", kFactors[factor]), _marks[factor]);
    }
    for (int card = 1; card <= kCards; ++card) {
        member(fmt::format("_card{}Btn", card), _cardButtons[card - 1]);
    }
    return member("_selectResultCard", _selectResultCard)("_selectZoker", _selectZoker) ||
           PickBoard::onAssignMemberVariable(target, name, node);
}

Handler DovedUrudOdodaSelectMode::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchCard", &PickBoard::tap)
        .orElse(PickBoard::onResolveControlSelector(target, name));
}

void DovedUrudOdodaSelectMode::onNodeLoaded() {
    for (const Ref<Button>& button : _cardButtons) {
        if (!button) return logging::warn("the card pick lacks a card");
        addItem(button.get());
    }
    if (!_selectResultCard) _selectResultCard = addChild(create<Node>());
    if (!_selectZoker) _selectZoker = _selectResultCard->addChild(create<Node>());
    for (Ref<Node>& mark : _marks) {
        if (!mark) mark = _selectResultCard->addChild(create<Node>());
    }
    hideResultCard();
    for (const auto& lights : _lights) {
        for (const Ref<Sprite>& light : lights) {
            if (light) light->setVisible(false);
        }
    }
}

// The lights are put out first because `drawLights` only ever turns them on. `_hits` is set before
// the deal, so `takesTaps` already answers for the new pick; finds of a pick taken up again light
// at once.
void DovedUrudOdodaSelectMode::setCardInfo(const Cards& cards, const Hits& hits) {
    _multiply = 0;
    _leftBonusSpin = 5;
    _hits = hits;
    hideResultCard();
    for (auto& lights : _lights) {
        for (const Ref<Sprite>& light : lights) {
            if (light) light->setVisible(false);
        }
    }
    drawLights();
    std::vector<Item> items;
    std::ranges::transform(cards, std::back_inserter(items), itemOf);
    deal(items);
}

// Three finds of one factor close the board: with {2, 2, 2, 2} it still takes a tap, with {0, 3,
// 0, 0} it does not.
bool DovedUrudOdodaSelectMode::takesTaps() const {
    return std::ranges::none_of(_hits, [](int hits) { return hits > 2; });
}

void DovedUrudOdodaSelectMode::drawItem(int number, bool canBeTapped) {
    const Item& card = item(number);
    Button& button = *card.button;
    const bool shows = card.isOpen || isFinished();
    // The face is set for the disabled state only, so it shows while the card cannot be tapped.
    // Once the board is finished, closed cards show their content too.
    button.setImage(Button::State::Disabled, shows ? pictureOf(card.content) : kBack);
    button.setEnabled(canBeTapped);
    // Open cards keep full colour, which sets the picked ones apart from those merely revealed at
    // the end.
    const bool isDimmed = card.isOpen ? false : isFinished() || !canBeTapped;
    button.setColor(isDimmed ? kDimmed : kWhite);
}

void DovedUrudOdodaSelectMode::showAsking(int number) {
    Button& button = *item(number).button;
    button.setColor(kWhite);
    const Size size = button.contentSize();
    Particles* sparkles = button.addChild(create<Particles>(
        ParticleSettings{.image = "res/Eff/stars.png", .count = 20, .duration = kSparkles, .life = kSparkles}));
    sparkles->setPosition({size.width / 2, size.height / 2});
    playEffect(kClickSound);
}

// A number that the answer leaves out keeps its present value, as that is passed as the default.
bool DovedUrudOdodaSelectMode::readAnswer(const ServerValue& answer) {
    for (std::size_t factor = 0; factor < kFactors.size(); ++factor) {
        _hits[factor] = answer[fmt::format("hit_multi{}", kFactors[factor])].toInt(_hits[factor]);
    }
    _multiply = answer["multiply"].toInt(_multiply);
    _leftBonusSpin = answer["left_bonus_spin"].toInt(_leftBonusSpin);
    if (answer.has("select_arr_idx_list")) {
        const std::vector<int> told = answer["select_arr_idx_list"].toInts();
        // A longer list than the board is cut to it.
        for (int card = 1; card <= std::min<int>(kCards, std::ssize(told)); ++card) {
            // Content and state are copied one by one; assigning the whole item would replace the
            // card's button with the null of `itemOf`.
            const Item read = itemOf(told[card - 1]);
            itemAt(card).content = read.content;
            itemAt(card).isOpen = read.isOpen;
        }
    }
    return answer["enter_bonus"].toInt() != 0;
}

// Turns the card over, then waits a second before the result card flies. A known card takes 1 +
// 0.7 + 1 = 2.7 seconds until `done`, one with nothing to fly 1 + 1 = 2. The lights follow the
// landing, so the find is not given away early.
void DovedUrudOdodaSelectMode::showFound(int number, std::function<void()> done) {
    drawItem(number, false);
    after("setSelectInfo", kBeforeResultCard, [this, number, done = std::move(done)] {
        const Item& card = item(number);
        // A card that the answer did not open, or opened on something unknown, has nothing to fly.
        if (!card.isOpen || !isKnown(card.content)) {
            hideResultCard();
            drawLights();
            return after("openAllCard", kAfterResultCard, done);
        }
        flyResultCard(card.content, [this, done] {
            hideResultCard();
            drawLights();
            after("openAllCard", kAfterResultCard, done);
        });
    });
}

// Expects known content: whatever is not a factor flies as the joker. Content 4 is at index 2 of
// the factors, so its mark is shown and the card lands at {966, 366}.
void DovedUrudOdodaSelectMode::flyResultCard(int content, std::function<void()> done) {
    const int factor = factorIndex(content);
    (factor < 0 ? _selectZoker : _marks[factor])->setVisible(true);
    Node& card = *_selectResultCard;
    card.setScale(0);
    card.setVisible(true);
    card.run(act::sequence({
        act::scaleTo(kResultCardGrows, 1),
        act::delay(kResultCardStays),
        act::call([] { playEffect(kConfirmSound); }),
        act::parallel({act::fadeOut(kResultCardFlies),
                       act::moveTo(kResultCardFlies, factor < 0 ? kJokerRow : kFactorRows[factor]),
                       act::scaleTo(kResultCardFlies, kResultCardLands)}),
        act::call(std::move(done)),
    }));
}

// The flight leaves the card moved, shrunk and transparent, so all of this is restored for the
// next one. Stopping the actions first keeps a running flight from changing the card again.
void DovedUrudOdodaSelectMode::hideResultCard() {
    Node& card = *_selectResultCard;
    card.stopAllActions();
    card.setScale(1);
    card.setPosition(kResultCardHome);
    card.setOpacity(255);
    card.setVisible(false);
    _selectZoker->setVisible(false);
    for (const Ref<Node>& mark : _marks) {
        mark->setVisible(false);
    }
}

void DovedUrudOdodaSelectMode::drawLights() {
    for (std::size_t factor = 0; factor < kFactors.size(); ++factor) {
        const int lit = _hits[factor];
        // Counts outside 1 to 3 change no light, which also keeps the index within the three of a
        // row; 2 lights the first and the second.
        if (lit < 1 || lit > 3) continue;
        for (int light = 0; light < lit; ++light) {
            if (const Ref<Sprite>& sprite = _lights[factor][light]) sprite->setVisible(true);
        }
    }
}

// Leaves two seconds to look at the cards before the board goes on.
void DovedUrudOdodaSelectMode::showReveal(std::function<void()> done) {
    after("exitSelect", kAfterReveal, std::move(done));
}

}  // namespace vorpa
