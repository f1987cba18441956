#pragma once

#include "Engine/Base/Geometry.h"

namespace vorpa {

/// The player's finger, in scene coordinates.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

/// What a claimed touch means to the nodes behind the claimer.
enum class TouchMode { Swallow, PassOn };

}  // namespace vorpa
