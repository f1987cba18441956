/*
 * Swaps the spin and stop buttons by sliding them in opposite directions, and turns taps into
 * calls on gameUI or into events. The speed is not kept in a field: whichever of the three
 * indicators is visible is the present speed, and touchFast steps on from it. gameUI must be set
 * before the spin, stop or speed button is tapped.
 */
#include "Classes/Games/Panels/GameRightUI.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Games/Panels/PanelSlide.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

// A panel on show has its origin on the right edge of the design area; away, it lies one panel
// width further right.
constexpr Vec2 kShown{kDesignSize.width, 0};
constexpr Vec2 kAway{kDesignSize.width + kSidePanelWidth, 0};

}  // namespace

bool GameRightUI::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_stopNode", _stopNode)("_spinNode", _spinNode)("_btnSpinStop", _btnSpinStop)(
        "_speedButton", _speedButton)("_autoSpinCount", _autoSpinCount)("_selectNormal", _selectNormal)(
        "_selectFast", _selectFast)("_selectSuperFast", _selectSuperFast);
}

Handler GameRightUI::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchSpinStop", &GameRightUI::touchSpinStop)(
        "touchSpin", &GameRightUI::touchSpin)("touchAuto", &GameRightUI::touchAuto)(
        "touchAutoSpinCount:", &GameRightUI::touchAutoSpinCount)("touchFast", &GameRightUI::touchFast);
}

void GameRightUI::onNodeLoaded() {
    // The stop button starts off the screen without a slide, since the spin button is the one
    // shown first.
    _stopNode->setPosition(kAway);
    showSpeed(_selectNormal);
}

void GameRightUI::showSpinButton(bool spin) {
    // The stop button comes in disabled, so a tap cannot ask for a stop until
    // enableSpinStopBtn(true) is called after this.
    if (!spin) enableSpinStopBtn(false);
    slidePanel(*_spinNode, spin ? kShown : kAway);
    slidePanel(*_stopNode, spin ? kAway : kShown);
}

void GameRightUI::enableSpinStopBtn(bool enable) {
    _btnSpinStop->setEnabled(enable);
}

void GameRightUI::hideSpeedButton() {
    for (Node* part : {_speedButton, _selectNormal, _selectFast, _selectSuperFast}) {
        part->setVisible(false);
    }
}

void GameRightUI::touchSpin() {
    gameUI->touchSpin();
}

void GameRightUI::touchSpinStop() {
    gameUI->touchSpinStop();
}

void GameRightUI::touchAuto() {
    playButtonSound();
    setAutoSpinCountVisible(!_autoSpinCount->isVisible());
}

void GameRightUI::touchAutoSpinCount(Node* sender) {
    // The tag of the tapped button travels with the event, so one handler serves the different
    // counts.
    dispatch(events::kTouchAutoSpinCount, sender->tag());
}

// Goes round from normal to fast to super fast and back to normal. The indicator changes before
// gameUI is told, so listeners find the new speed already on show.
void GameRightUI::touchFast() {
    if (_selectNormal->isVisible()) {
        showSpeed(_selectFast);
        gameUI->onFast();
    } else if (_selectFast->isVisible()) {
        showSpeed(_selectSuperFast);
        gameUI->onSuperFast();
    } else {
        showSpeed(_selectNormal);
        gameUI->offFast();
    }
}

void GameRightUI::showSpeed(const Node* indicator) {
    for (Node* speed : {_selectNormal, _selectFast, _selectSuperFast})
        speed->setVisible(speed == indicator);
}

}  // namespace vorpa
