#pragma once

#include "Engine/Actions/Action.h"

namespace vorpa::act {

/// How the figure of an award comes in from nothing: it swells and settles twice, each followed by a pause, then swells
/// once more and shrinks away, two and a half seconds in all.
Action beatTwiceAndVanish();

}  // namespace vorpa::act
