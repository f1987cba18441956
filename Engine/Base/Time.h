#pragma once

namespace vorpa {

/// Game time. It passes in fixed steps, whatever the display does.
using Seconds = double;

inline constexpr int kStepsPerSecond = 60;
inline constexpr Seconds kStep = 1.0 / kStepsPerSecond;

/// Whether `due` has come at `elapsed`, forgiving the rounding of a duration that is a whole number of steps.
constexpr bool hasCome(Seconds due, Seconds elapsed) {
    return elapsed + 1e-5 >= due;
}

}  // namespace vorpa
