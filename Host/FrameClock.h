#pragma once

#include <algorithm>
#include <cmath>

#include "Engine/Base/Time.h"

namespace vorpa {

/// Turns the real time between frames into whole steps of game time.
class FrameClock {
public:
    /// After a stall the game falls behind, rather than race through what the player could not see.
    static constexpr int kMostStepsPerFrame = 10;

    /// Rounds to the nearest, so that a 60 Hz display with a little jitter gets exactly one step a frame.
    int stepsAfter(Seconds elapsed) {
        _owed = std::min(_owed + elapsed, kMostStepsPerFrame * kStep);
        const int steps = std::max(0, static_cast<int>(std::lround(_owed / kStep)));
        _owed -= steps * kStep;
        return steps;
    }

    Seconds untilNextStep() const { return kStep - _owed; }

private:
    Seconds _owed = 0;
};

}  // namespace vorpa
