#pragma once

#include <functional>

namespace vorpa {

class Display;

/// Steps and draws the launched game, and hands it the window's input, until it ends or the window is closed.
/// `afterFrame` runs after each frame drawn.
void runFrameLoop(Display& display, const std::function<void()>& afterFrame = {});

}  // namespace vorpa
