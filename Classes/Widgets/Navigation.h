#pragma once

#include <string_view>

#include "Classes/Core/Events.h"
#include "Rules/MachineCatalogue.h"
#include "Rules/SlotKind.h"

namespace vorpa {

/// The popups of one feature that others open from more than one place.
namespace layouts {

inline constexpr std::string_view kShop = "res/Popup/shop.lytb";
inline constexpr std::string_view kRateUs = "res/Popup/rate_us.lytb";
inline constexpr std::string_view kDailyStamp = "res/Popup/daily_stamp.lytb";
inline constexpr std::string_view kSpecialBonus = "res/Popup/special.lytb";
inline constexpr std::string_view kSupportCenter = "res/Popup/support_center.lytb";

/// The chip plans, in their sale dress while that runs.
std::string_view chipPlans();

}  // namespace layouts

/// How the server wants a machine presented. Any number may come, not only the named states.
rules::LobbyState lobbyStateOf(SlotKind machine);

/// The lobby's row of machines, which a popup may step through while the lobby shows.
class MachineCarousel {
public:
    /// Scrolls to show `kind`.
    virtual void setSlotPos(SlotKind kind) = 0;
    /// Scrolls to the open machine after or before `kind`, round the ends, and gives it.
    virtual SlotKind getNextIndex(SlotKind kind, bool forward) = 0;

protected:
    ~MachineCarousel() = default;
};

/// The carousel on the stage, or null outside the lobby.
MachineCarousel* liveCarousel();

/// Opens the store's or the social network's page.
void openPage(PageReward page);
/// Opens a web or store address outside the game, or says in a box that it cannot be opened here.
void openOutside(std::string_view address);
/// The box that says that `address` could not be opened.
void tellCannotOpen(std::string_view address);
/// Opens the page; the lobby, when it shows, first claims the reward for the visit if `rewarded`. Away from the lobby
/// nobody could hear the answer, so the page just opens.
void visitPage(PageReward page, bool rewarded);

/// Leads the player to the web page for inquiries.
void openSupportCenter();

/// Replaces the running scene with the room of `GameInfo::currentSlotKind`.
void openMachineRoom();

}  // namespace vorpa
