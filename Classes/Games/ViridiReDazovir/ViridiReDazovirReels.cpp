/*
 * Checks a reel after each step of the base class's movement and slows it while a scatter is in
 * view. The speed itself serves as the record that the reel is creeping.
 */
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirReels.h"

#include <algorithm>

#include "Classes/Games/MachineDescription.h"

namespace vorpa {

void ViridiReDazovirReels::moveReelIcon(int column, int step) {
    Reels::moveReelIcon(column, step);
    Reel& reel = *_reels[column];
    if (!reel.motion.isExpected || !reel.motion.stopIndexFixed) return;
    const bool creeps = reel.motion.speed == kCreepingSpeed;
    if (!showsScatter(reel)) {
        if (creeps) reel.motion.speed = Reel::kDefaultSpeed;
        return;
    }
    // The change below is made once per creep, not at each step.
    if (creeps) return;
    reel.motion.speed = kCreepingSpeed;
    reel.motion.blurOn = false;
    for (const Ref<BaseIcon>& icon : reel.icons) {
        icon->changeIcon(icon->value);
    }
}

bool ViridiReDazovirReels::showsScatter(const Reel& reel) const {
    // Icons in the hidden rows do not count.
    const auto visible = std::span{reel.icons}.subspan(_hiddenRows, _rows);
    return std::ranges::any_of(visible,
                               [&](const Ref<BaseIcon>& icon) { return _rules.scatters.contains(icon->value); });
}

}  // namespace vorpa
