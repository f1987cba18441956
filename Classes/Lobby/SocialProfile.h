#pragma once

#include <optional>
#include <string>

#include "Classes/Core/NetworkLayer.h"

/// The steps of a social login between the network's consent and the "login" request.
namespace vorpa::socialProfile {

/// The tag under which the profile arrives in `onAPI`.
inline constexpr char kTag[] = "userInfo";

bool mayReadFriends();

/// Asks for the profile or, while that is missing, for the permission to read the player's friends.
void request();

/// Stores the profile and gives the parameters of its "login"; nothing for an answer without an id and a name.
std::optional<RequestParams> adopt(const std::string& jsonText);

}  // namespace vorpa::socialProfile
