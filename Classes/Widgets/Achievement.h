#pragma once

#include <string>

#include "Rules/Chips.h"
#include "Rules/SlotKind.h"

namespace vorpa {

/// What a machine tells the popup that celebrates something. Each popup reads what concerns it.
struct Achievement {
    Chips amount = 0;
    /// Free spins won, cascades, jackpot symbols, or the tier of a ticket or a big win.
    int count = 0;
    /// The symbol of five of a kind.
    std::string picture{};
    SlotKind kind = SlotKind::Lobby;
    std::string slotName{};
};

/// A popup that a machine opens by its layout alone also derives from this, to learn what it celebrates.
class AchievementPopup {
public:
    /// Comes before the popup enters the stage.
    virtual void setAchievement(const Achievement& achievement) = 0;

protected:
    ~AchievementPopup() = default;
};

}  // namespace vorpa
