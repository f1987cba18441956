#pragma once

#include "Classes/Games/Cabinet.h"

namespace vorpa {

/// The spins that the player has ordered in advance, and their counter on the control panel.
class AutoPlay {
public:
    explicit AutoPlay(Cabinet& cabinet) : _cabinet(cabinet) {}

    /// It stays on through its last spin.
    bool isOn() const { return _isOn; }
    bool hasSpinsLeft() const { return _isOn && _spinsLeft != 0; }

    /// A count of 0 means until it is stopped.
    void start(int count);
    void stop();
    void toggle() { _isOn = !_isOn; }
    /// A paid spin begins.
    void takeSpin();

private:
    static constexpr int kEndless = -1;

    Cabinet& _cabinet;
    bool _isOn = false;
    int _spinsLeft = 0;
};

}  // namespace vorpa
