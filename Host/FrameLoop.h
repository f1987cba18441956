#pragma once

namespace vorpa {

class Display;

/// Steps and draws the launched game, and hands it the window's input, until it ends or the window is closed.
void runFrameLoop(Display& display);

}  // namespace vorpa
