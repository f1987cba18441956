#pragma once

#include "Engine/Actions/Action.h"

namespace vorpa::act {

/// The bounce with which popups and boxes appear, from whatever scale they have to 1. It takes a quarter of a second.
Action popIn();
/// The same bounce backwards, down to `endScale`.
Action popOut(float endScale = 0);
/// Shows a hidden box with the bounce, holds it and takes it away again.
Action popInAndOut(Seconds hold);

}  // namespace vorpa::act
