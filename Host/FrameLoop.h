#pragma once

#include <chrono>
#include <functional>

namespace vorpa {

class Display;

/// Steps and draws the launched game, and hands it the window's input, until it ends or the window is closed.
/// `afterFrame` runs after each frame drawn, with the time that its input, steps and drawing took.
void runFrameLoop(Display& display, const std::function<void(std::chrono::nanoseconds took)>& afterFrame = {});

}  // namespace vorpa
