#pragma once

#include "Engine/Base/Geometry.h"

namespace vorpa {

/// The player's finger, in scene coordinates.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

/// Whether a touch ends near enough to its start to be a tap rather than a drag.
inline bool isTap(const Touch& touch) {
    constexpr float kFarthest = 10;
    return (touch.location - touch.start).length() <= kFarthest;
}

/// What a claimed touch means to the nodes behind the claimer.
enum class TouchMode { Swallow, PassOn };

}  // namespace vorpa
