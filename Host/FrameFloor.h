#pragma once

namespace vorpa {

/// The milliseconds that bare SDL takes, on its software renderer at the design size, to draw one opaque backdrop and
/// 40 blended quads of 160 x 160: what no frame of the game can undercut.
double measureFrameFloor(int frames);

}  // namespace vorpa
