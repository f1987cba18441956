/*
 * Counts ordered spins down and mirrors the count on the control panel.
 */
#include "Classes/Games/AutoPlay.h"

namespace vorpa {

void AutoPlay::start(int count) {
    _isOn = true;
    _spinsLeft = count > 0 ? count : kEndless;
    _cabinet.gameUI->setSpinCountVisible(true);
    _cabinet.gameUI->setSelectSpinCountVisible(false);
}

void AutoPlay::stop() {
    _isOn = false;
    _spinsLeft = 0;
    _cabinet.gameUI->setSpinCount(0);
}

// After start(1) the first call shows 0 and stays on; the second switches off.
void AutoPlay::takeSpin() {
    _isOn = hasSpinsLeft();
    if (_isOn) _cabinet.gameUI->setSpinCount(_spinsLeft == kEndless ? GameUI::kEndlessSpins : --_spinsLeft);
}

}  // namespace vorpa
