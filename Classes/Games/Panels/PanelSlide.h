#pragma once

#include "Engine/Scene/Node.h"

namespace vorpa {

/// How far a side panel moves to be off the screen.
inline constexpr float kSidePanelWidth = 200;

/// Sends a panel to `position`, wherever it was going before.
inline void slidePanel(Node& panel, Vec2 position, Easing easing = ease::backOut) {
    constexpr Seconds kSlideTime = 0.25;
    panel.stopAllActions();
    panel.run(act::moveTo(kSlideTime, position).eased(std::move(easing)));
}

}  // namespace vorpa
