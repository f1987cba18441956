#pragma once

#include "Classes/Social/SharePopup.h"
#include "Classes/Widgets/Achievement.h"

namespace vorpa {

/// Offers to share a run of bursts.
class ShareIncaCombo : public SharePopup, public AchievementPopup {
public:
    ShareIncaCombo() : SharePopup(shares::kCombo, Entry::Timed) {}

    void setCombo(int count) { setNumber(count); }
    void setAchievement(const Achievement& achievement) override { setCombo(achievement.count); }
};

}  // namespace vorpa
