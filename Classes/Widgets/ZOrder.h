#pragma once

/// What lies over what among the children of a scene. The screen itself is at 0.
namespace vorpa::z {

inline constexpr int kPopup = 1;
inline constexpr int kMessageBox = 4;
inline constexpr int kIndicator = 5;
inline constexpr int kFlyingChips = 10;

}  // namespace vorpa::z
