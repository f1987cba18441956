#pragma once

#include <string_view>

#include "Rules/MachineCatalogue.h"

namespace vorpa {

/// The popups of one feature that others open from more than one place.
namespace layouts {

inline constexpr std::string_view kShop = "res/Popup/shop.lytb";
inline constexpr std::string_view kRateUs = "res/Popup/rate_us.lytb";
inline constexpr std::string_view kDailyStamp = "res/Popup/daily_stamp.lytb";
inline constexpr std::string_view kSpecialBonus = "res/Popup/special.lytb";

/// The chip plans, in their sale dress while that runs.
std::string_view chipPlans();

}  // namespace layouts

/// How the server wants a machine presented. Any number may come, not only the named states.
rules::LobbyState lobbyStateOf(SlotKind machine);

/// Replaces the running scene with the room of `GameInfo::currentSlotKind`.
void openMachineRoom();

}  // namespace vorpa
