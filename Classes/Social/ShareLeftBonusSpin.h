#pragma once

#include "Classes/Social/SharePopup.h"
#include "Classes/Widgets/Achievement.h"

namespace vorpa {

/// Offers to share a long run of free spins.
class ShareLeftBonusSpin : public SharePopup, public AchievementPopup {
public:
    ShareLeftBonusSpin() : SharePopup(shares::kFreeSpins, Entry::Timed) {}

    void setBonusSpin(int count) { setNumber(count); }
    void setAchievement(const Achievement& achievement) override {
        setBonusSpin(achievement.count);
        setSlotName(achievement.slotName);
    }
};

}  // namespace vorpa
