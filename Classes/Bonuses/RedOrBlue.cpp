/*
 * Plays three colour guesses against the server. The first contact either starts afresh or
 * restores the cards already played; then a touch of a colour posts a guess, the answer flips the
 * card at _cardIndex, and the end of the flip moves on to the next card or to the payout. _isBusy
 * is raised while a request, a flip or the payout runs, and guessing, going back and closing wait
 * for it to drop.
 */
#include "Classes/Bonuses/RedOrBlue.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/Indicator.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

constexpr int kFlipTag = 9999;
constexpr int kBlinkTag = 77;
// In seconds: 10,800 / 3,600 = 3 hours until the next game.
constexpr int kWait = 10'800;
constexpr Color kSpentColor{140, 140, 140};

Action blinking(Seconds half) {
    return act::forever(act::sequence({act::fadeIn(half), act::fadeOut(half)}));
}

void blink(Node& node, Seconds half) {
    node.setCascade(true);
    // readyGame() can run again on a node that already blinks, so the old loop goes first;
    // otherwise two fades would work on one opacity.
    node.stopAction(kBlinkTag);
    node.run(blinking(half), kBlinkTag);
}

void stopBlinking(Node& node) {
    node.stopAction(kBlinkTag);
    // The loop may stop in mid-fade, so full opacity is put back.
    node.setOpacity(255);
}

}  // namespace

bool RedOrBlue::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    return MemberBinder{name, node}("firstCorvel", _corvels[0])("secondCorvel", _corvels[1])(
               "thirdCorvel", _corvels[2])("firstCard", _cards[0])("secondCard", _cards[1])("thirdCard", _cards[2])(
               "firstCardEffect", _cardEffects[0])("secondCardEffect", _cardEffects[1])(
               "thirdCardEffect", _cardEffects[2])("redButtonEffect", _redButtonEffect)(
               "blueButtonEffect", _blueButtonEffect)("redButton", _redButton)("blueButton", _blueButton)(
               "redCard", _redCard)("blueCard", _blueCard)("payoutBMLabel", _payoutBMLabel) ||
           SpecialBonus::onAssignMemberVariable(target, name, node);
}

Handler RedOrBlue::onResolveControlSelector(Node* target, std::string_view name) {
    return HandlerBinder{this, name}("touchBack", &RedOrBlue::touchBackWhenIdle)(
               "touchRedButton", &RedOrBlue::touchRedButton)("touchBlueButton", &RedOrBlue::touchBlueButton)
        .orElse(SpecialBonus::onResolveControlSelector(target, name));
}

void RedOrBlue::onNodeLoaded() {
    for (const Ref<Node>& corvel : _corvels)
        corvel->setVisible(false);
    _cardEffects[1]->setVisible(false);
    _cardEffects[2]->setVisible(false);
    _payoutBMLabel->setAnchor({0.5, 0.5});
    _payoutBMLabel->setVisible(false);
}

void RedOrBlue::onEnter() {
    SpecialBonus::onEnter();
    _isBusy = true;
    _cardIndex = 0;
    _payoutBMLabel->setOptions("res/BMFont/wheel_of_luck.plist", "wheel_num_");
    Indicator::showIndicator(this);
    post(kFirstContact, "special", {{"kind", "red_or_blue"}, {"is_first_contact", 1}});
}

void RedOrBlue::readyGame() {
    _isBusy = false;
    blink(*_redButtonEffect, 0.7);
    blink(*_blueButtonEffect, 0.7);
    if (_cardIndex == 0) blink(*_cardEffects[0], 0.7);
}

void RedOrBlue::requestSuccess() {
    Indicator::hideIndicator();
    const ServerValue answer = response();
    if (_requestTag == kFirstContact) {
        const int played = answer["matching_card"].toInt();
        return played < 1 ? readyGame() : resume(played);
    }
    // A missing kind becomes -1 and so fails the test below, instead of passing for red, which is
    // 0.
    const int kind = answer["card_kind"].toInt(-1);
    // A card that is neither colour is no answer at all.
    if (kind != 0 && kind != 1) return requestFailed();
    GameInfo::setGameInfo(this->answer());
    _cardKind = kind;
    _totalWin = answer["total_win"].toChips();
    cardFlip(kind);
}

void RedOrBlue::requestFailed() {
    Indicator::hideIndicator();
    _isBusy = false;
    // _cardIndex hasn't moved, so the same card can be guessed again.
    if (_cardIndex < kCardCount) readyGame();
}

void RedOrBlue::resume(int played) {
    // Set before readyGame(), which lights the first card only at index 0. With played at 2, the
    // third card is highlighted and the first two get their faces.
    _cardIndex = std::min(played, kCardCount);
    readyGame();
    highlightCard(_cardIndex);
    const ServerValue answer = response();
    const char* names[]{"first", "second"};
    for (int card = 0; card < std::min(_cardIndex, 2); ++card) {
        const std::string name = names[card];
        if (answer[name + "_card_match"].toInt() == 1) _corvels[card]->setVisible(true);
        showFace(*_cards[card], answer[name + "_card_kind"].toInt(-1));
    }
}

void RedOrBlue::highlightCard(int card) {
    for (const Ref<Node>& effect : _cardEffects) {
        stopBlinking(*effect);
        effect->setVisible(false);
    }
    // Index 0 is left to readyGame(), and 3 comes after the last card, when the effects stay off.
    if (card < 1 || card >= kCardCount) return;
    _cardEffects[card]->setVisible(true);
    blink(*_cardEffects[card], 0.5);
}

void RedOrBlue::showFace(Sprite& card, int kind) {
    // Any other kind, such as the -1 of a missing field, leaves the card as it was.
    if (kind == 0) card.setFrame(_redCard->frame());
    if (kind == 1) card.setFrame(_blueCard->frame());
}

void RedOrBlue::guess(int kind) {
    if (_cardIndex >= kCardCount || _isBusy || isClosing()) return;
    _isBusy = true;
    playEffect(sounds::kRedOrBlueClick);
    _selectKind = kind;
    stopBlinking(*_redButtonEffect);
    stopBlinking(*_blueButtonEffect);
    post(kGuess, "special", {{"kind", "red_or_blue"}, {"select_kind", kind}, {"is_first_contact", 0}});
}

void RedOrBlue::cardFlip(int kind) {
    playEffect(sounds::kRedOrBlueTurnCard);
    Sprite& card = *_cards[_cardIndex];
    // The first half second turns the card edge-on, at 90 degrees, where the face can be swapped
    // unseen; the second half goes from 270 to 360 so that it ends upright and not mirrored. The
    // growth and return run alongside the first half.
    card.run(act::parallel({
                 act::sequence({act::scaleTo(0.25, 1.2f), act::scaleTo(0.25, 1.0f)}),
                 act::sequence({act::flip(0.5, 0, 90), act::call([this, &card, kind] {
                                    showFace(card, kind);
                                    playEffect(_selectKind == _cardKind ? sounds::kRedOrBlueCorrect
                                                                        : sounds::kRedOrBlueWrong);
                                }),
                                act::flip(0.5, 270, 360), act::call([this] { afterFlipingCard(); })}),
             }),
             kFlipTag);
    _cardEffects[_cardIndex]->setVisible(false);
}

void RedOrBlue::afterFlipingCard() {
    if (_selectKind == _cardKind) {
        Node& corvel = *_corvels[_cardIndex];
        corvel.setVisible(true);
        corvel.run(act::sequence({act::scaleTo(0.1, 1.2f), act::scaleTo(0.05, 0.9f), act::scaleTo(0.1, 1.0f)}));
        playEffect(sounds::kRedOrBlueToken);
    }
    // The token above needs the old index, so it moves only here. After the third card it goes
    // from 2 to 3, which clears the effects and ends the game.
    highlightCard(++_cardIndex);
    if (_cardIndex < kCardCount) return readyGame();
    gameOver();
}

void RedOrBlue::gameOver() {
    playEffect(sounds::kRedOrBlueOut);
    GameInfo::setRedOrBlueLeftTime(kWait);
    _redButtonEffect->setVisible(false);
    _blueButtonEffect->setVisible(false);
    // _isBusy, raised by the last guess, drops only in this callback, so the back and close
    // buttons do nothing until the win has been shown.
    payOut(*_payoutBMLabel, _totalWin, [this] {
        _redButton->setColor(kSpentColor);
        _blueButton->setColor(kSpentColor);
        _isBusy = false;
        showOutcome(_totalWin, "Next game", &GameInfo::getRedOrBlueLeftTime);
    });
}

void RedOrBlue::touchBackWhenIdle() {
    if (!_isBusy) touchBack();
}

void RedOrBlue::touchClose(Node* sender) {
    if (!_isBusy) SpecialBonus::touchClose(sender);
}

}  // namespace vorpa
