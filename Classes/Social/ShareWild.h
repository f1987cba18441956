#pragma once

#include "Classes/Social/SharePopup.h"
#include "Classes/Widgets/Achievement.h"

namespace vorpa {

/// Offers to share a line of five wilds.
class ShareWild : public SharePopup, public AchievementPopup {
public:
    ShareWild() : SharePopup(shares::kWilds, Entry::Timed) {}

    void setChips(Chips amount) { setNumber(amount); }
    void setAchievement(const Achievement& achievement) override {
        setChips(achievement.amount);
        setSlotName(achievement.slotName);
    }
};

}  // namespace vorpa
