/*
 * Gives a machine one object to talk to, and forwards its calls to the bottom, right, left and bet
 * panels. Taps come back the other way: the panels call the touch and speed methods here through
 * their gameUI pointer, and these play the sound and dispatch an event, or open and close the
 * chooser. The bet shown is worked out from the stored line bet, so a new one must be stored
 * before showBetMoneyString is called.
 */
#include "Classes/Games/Panels/GameUI.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Games/Panels/GameBottomUI.h"
#include "Classes/Games/Panels/GameLeftUI.h"
#include "Classes/Games/Panels/GameRightUI.h"
#include "Classes/Games/Panels/GameSelectBetUI.h"
#include "Classes/Games/Panels/PanelSlide.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Vec2 kBottomAway{0, -80};

void click(Event<> event) {
    playButtonSound();
    dispatch(event);
}

}  // namespace

bool GameUI::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_bottomUI", _bottomUI)("_rightUI", _rightUI)("_betUI", _betUI)("_leftUI", _leftUI)(
        "_tournamentUI", _tournamentUI);
}

void GameUI::onNodeLoaded() {
    // The panels' button handlers use this pointer unchecked, so it is set as soon as the layout
    // has bound them.
    _bottomUI->gameUI = _rightUI->gameUI = _betUI->gameUI = this;
    _betUI->setOpen(false);
}

void GameUI::setWinMoneyString(Chips amount) {
    _bottomUI->setWinMoneyString(amount);
}

void GameUI::setWinMoneyNode(bool total) {
    _bottomUI->setWinMoneyNode(total);
}

void GameUI::decreaseWinMoney(bool total) {
    _bottomUI->decreaseWinMoney(total);
}

void GameUI::setBetMoneyString(Chips totalBet) {
    _bottomUI->setBetMoneyString(totalBet);
}

// A stored line bet of 20 on 25 lines with a factor of 2 shows 1000 on both panels. The factor
// changes the display and not the stored bet.
void GameUI::showBetMoneyString(int factor) {
    const Chips totalBet = GameSelectBetUI::storedTotalBet() * factor;
    _bottomUI->setBetMoneyString(totalBet);
    _betUI->setBetMoneyLabel(totalBet);
}

void GameUI::setSpinCount(int count) {
    _bottomUI->setSpinCount(count);
}

void GameUI::setSpinCountVisible(bool visible) {
    _bottomUI->setSpinCountVisible(visible);
}

void GameUI::setBottomVisible(bool visible) {
    // The bar rests at the origin and hides 80 units below it, with an easing for each direction.
    slidePanel(*_bottomUI, visible ? Vec2{} : kBottomAway, visible ? ease::backOut : ease::backIn);
}

// The left panel moves along with the spin button: in at 0, or out to -200 while the stop button
// is on show.
void GameUI::setRightVisible(bool visible) {
    _rightUI->showSpinButton(visible);
    slidePanel(*_leftUI, {visible ? 0 : -kSidePanelWidth, 0});
}

void GameUI::hideSpeedButton() {
    _rightUI->hideSpeedButton();
}

// To enable the stop button, call this after setRightVisible(false), which disables it.
void GameUI::enableRightSpinStopBtn(bool enable) {
    _rightUI->enableSpinStopBtn(enable);
}

void GameUI::setSelectSpinCountVisible(bool visible) {
    _rightUI->setAutoSpinCountVisible(visible);
}

void GameUI::setSelectBetVisible(bool visible) {
    _betUI->setOpen(visible);
}

void GameUI::setShowsLineBet(bool shows) {
    // Just a flag; the labels follow it the next time the bet is written to them.
    _betUI->showsLineBet = shows;
}

Chips GameUI::enableMaxTotalBet() const {
    return _betUI->enableMaxTotalBet();
}

// The chooser calls back into touchDoneBet and showBetMoneyString, so a bet set by the machine
// also plays the button sound and closes the chooser.
void GameUI::setTotalBet(Chips total) {
    _betUI->setTotalBet(total);
}

void GameUI::setTotalBet(Chips total, int factor) {
    _betUI->setTotalBet(total, factor);
}

bool GameUI::isEnableLineBet(Chips lineBet) const {
    return _betUI->isEnableLineBet(lineBet);
}

void GameUI::touchSpin() {
    click(events::kTouchSpin);
}

void GameUI::touchSpinStop() {
    click(events::kTouchSpinStop);
}

void GameUI::touchBet() {
    playButtonSound();
    // A locked bet still gives the sound, but the chooser stays shut.
    if (!isBetLocked) setSelectBetVisible(true);
}

void GameUI::touchDoneBet() {
    playButtonSound();
    setSelectBetVisible(false);
}

void GameUI::onFast() {
    click(events::kOnFast);
}

void GameUI::onSuperFast() {
    click(events::kOnSuperFast);
}

void GameUI::offFast() {
    click(events::kOffFast);
}

}  // namespace vorpa
