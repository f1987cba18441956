/*
 * Takes a player's social-network profile into GameInfo and turns it into login parameters. The
 * request and its answer are separate steps: request() sends the query under kTag, and adopt() is
 * given the JSON text that comes back.
 */
#include "Classes/Lobby/SocialProfile.h"

#include <algorithm>

#include "Classes/Core/GameInfo.h"
#include "Engine/Platform/SocialPlugin.h"

namespace vorpa::socialProfile {

bool mayReadFriends() {
    return std::ranges::count(socialPlugin().grantedPermissions(), kFriendsPermission) > 0;
}

// While the permission is missing, this call only asks for it and sends no profile query, so it
// has to run again once the permission is granted.
void request() {
    if (!mayReadFriends()) return socialPlugin().requestReadPermissions({kFriendsPermission});
    socialPlugin().api("me", "GET", {{"fields", "id, first_name, last_name, name, email, picture, friends"}}, kTag);
}

std::optional<RequestParams> adopt(const std::string& jsonText) {
    const ServerValue profile = ServerValue::parse(jsonText);
    if (!profile.has("id") || !profile.has("name")) return std::nullopt;

    // Each optional field is stored only when the answer holds it. The parameters below are read
    // back from GameInfo, so a missing first name, last name or email goes out with the value
    // stored earlier.
    GameInfo::setFBKey(profile["id"].toText());
    if (const ServerValue name = profile["first_name"]) GameInfo::setFirstName(name.toText());
    if (const ServerValue name = profile["last_name"]) GameInfo::setLastName(name.toText());
    GameInfo::setUserName(profile["name"].toText());
    if (const ServerValue email = profile["email"]) GameInfo::setEmail(email.toText());

    RequestParams params{{"first_name", GameInfo::getFirstName()},
                         {"last_name", GameInfo::getLastName()},
                         {"user_name", GameInfo::getUserName()},
                         {"email", GameInfo::get("email")},
                         {"list", profile["friends"]["data"].dump()}};
    if (const ServerValue picture = profile["picture"]["data"]["url"]) {
        GameInfo::setUserPicture(picture.toText());
        params["user_picture"] = picture.toText();
    }
    return params;
}

}  // namespace vorpa::socialProfile
