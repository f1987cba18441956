/*
 * Keeps the state of a three-card game between server answers and animations: which card is next,
 * what was guessed and what came, and whether input must wait.
 */
#pragma once

#include <array>

#include "Classes/Bonuses/SpecialBonus.h"

namespace vorpa {

class Sprite;

/// Three face-down cards, one guess of their colour each, and a token for every right guess. A game left half-way
/// goes on where it was.
class RedOrBlue : public SpecialBonus {
public:
    static constexpr int kCardCount = 3;
    enum Request { kFirstContact = 0, kGuess = 1 };

    void onEnter() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void requestSuccess() override;
    void requestFailed() override;
    void touchClose(Node* sender = nullptr) override;

private:
    void readyGame();
    void resume(int played);
    // kind is 0 for red and 1 for blue, as in the answer's card_kind.
    void guess(int kind);
    void touchRedButton() { guess(0); }
    void touchBlueButton() { guess(1); }
    void touchBackWhenIdle();
    void cardFlip(int kind);
    void afterFlipingCard();
    void highlightCard(int card);
    void showFace(Sprite& card, int kind);
    void gameOver();

    std::array<Ref<Node>, kCardCount> _corvels;
    std::array<Ref<Sprite>, kCardCount> _cards;
    std::array<Ref<Node>, kCardCount> _cardEffects;
    Ref<Node> _redButtonEffect;
    Ref<Node> _blueButtonEffect;
    Ref<Node> _redButton;
    Ref<Node> _blueButton;
    Ref<Sprite> _redCard;
    Ref<Sprite> _blueCard;
    Ref<BasePayoutMoney> _payoutBMLabel;
    // The card to guess next, from 0; kCardCount means that the game is over.
    int _cardIndex = 0;
    int _selectKind = 0;
    int _cardKind = 0;
    // Overwritten by each valid answer to a guess with the server's total, and paid out after the
    // last card.
    Chips _totalWin = 0;
    bool _isBusy = false;
};

}  // namespace vorpa
