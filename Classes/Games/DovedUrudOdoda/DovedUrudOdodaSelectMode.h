#pragma once

#include <array>

#include "Classes/Games/PickBoard.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

/// The pick of the Mirrorball's free spins: twenty cards that hide the factors x2, x3, x4 and x6 and jokers, which
/// light every factor. Three lights beside each factor count its finds; the server ends the pick when one is full, and
/// the board hands its factor and free spins to the machine.
class DovedUrudOdodaSelectMode : public PickBoard {
public:
    static constexpr int kCards = 20;
    /// As the server tells a card: what it holds (1 the joker, or a factor), 10 more once it is open, 0 unknown.
    using Cards = std::array<int, kCards>;
    /// The finds of x2, x3, x4 and x6, in that order.
    using Hits = std::array<int, 4>;

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    /// Starts a pick, or takes one up, with the cards and finds that the server tells.
    void setCardInfo(const Cards& cards, const Hits& hits);

    const Hits& hits() const { return _hits; }
    /// Once the pick is over: the factor of the free spins and how many they are.
    int multiply() const { return _multiply; }
    int leftBonusSpin() const { return _leftBonusSpin; }
    /// The large card that shows what a pick found.
    const Node& resultCard() const { return *_selectResultCard; }

protected:
    void drawItem(int number, bool canBeTapped) override;
    bool takesTaps() const override;
    void showAsking(int number) override;
    bool readAnswer(const ServerValue& answer) override;
    void showFound(int number, std::function<void()> done) override;
    void showReveal(std::function<void()> done) override;

private:
    void drawLights();
    void hideResultCard();
    /// The result card flies to the row of what the card held; `done` follows its landing.
    void flyResultCard(int content, std::function<void()> done);

    std::array<Ref<Button>, kCards> _cardButtons;
    /// By factor as `Hits` orders them, the first, second and third light.
    std::array<std::array<Ref<Sprite>, 3>, 4> _lights;
    Ref<Node> _selectResultCard;
    Ref<Node> _selectZoker;
    /// As `Hits` orders the factors.
    std::array<Ref<Node>, 4> _marks;

    Hits _hits{};
    int _multiply = 0;
    int _leftBonusSpin = 5;
};

}  // namespace vorpa
