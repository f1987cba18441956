#pragma once

#include "Engine/Events/Touch.h"

namespace vorpa {

/// Whether a touch ends near enough to its start to be a tap rather than a drag.
inline bool isTap(const Touch& touch) {
    constexpr float kFarthest = 10;
    return (touch.location - touch.start).length() <= kFarthest;
}

}  // namespace vorpa
