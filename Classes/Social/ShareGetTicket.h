#pragma once

#include "Classes/Social/SharePopup.h"
#include "Classes/Widgets/Achievement.h"

namespace vorpa {

/// Announces a ticket for the jackpot wheel and offers to share it.
class ShareGetTicket : public SharePopup, public AchievementPopup {
public:
    ShareGetTicket() : SharePopup(shares::kTickets.front(), Entry::Ticket) {}

    /// 0 bronze, 1 silver, 2 gold.
    void setTicket(int tier) {
        const bool known = tier >= 0 && tier < std::ssize(shares::kTickets);
        _text = known ? shares::kTickets[tier] : ShareText{"", "", shares::kTicketImage};
    }
    void setAchievement(const Achievement& achievement) override { setTicket(achievement.count); }
};

}  // namespace vorpa
