#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/Platform/Plugin.h"

namespace vorpa {

struct SocialUser {
    std::string id;
    std::string name;
    std::string pictureUrl;
};

/// A link to post on the player's page.
struct SocialShare {
    std::string link;
    std::string title;
    std::string text;
    std::string image;
};

using SocialParameters = std::map<std::string, std::string>;

/// The permission to read who of the player's friends also play.
inline constexpr char kFriendsPermission[] = "user_friends";

/// Hears the social network's results.
class SocialListener {
public:
    virtual ~SocialListener() = default;
    virtual void onLogin(bool /*isLoggedIn*/, const std::string& /*message*/) {}
    virtual void onPermission(bool /*isLoggedIn*/, const std::string& /*message*/) {}
    virtual void onAPI(const std::string& /*tag*/, const std::string& /*jsonText*/) {}
    virtual void onSharedSuccess(const std::string& /*message*/) {}
    virtual void onSharedFailed(const std::string& /*message*/) {}
    virtual void onSharedCancel() {}
    virtual void onFetchFriends(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onRequestInvitableFriends(const std::vector<SocialUser>& /*friends*/) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onInviteFriendsResult(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onGetUserInfo(const SocialUser& /*user*/) {}
};

/// The social network, which the host provides. Every request ends in its callback, also when it fails.
class SocialPlugin : public Plugin<SocialListener> {
public:
    virtual void init() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual std::vector<std::string> grantedPermissions() const = 0;
    virtual void logout() = 0;

    /// Ends in `onLogin`.
    virtual void login() = 0;
    /// Ends in `onPermission`.
    virtual void requestReadPermissions(const std::vector<std::string>& permissions) = 0;
    /// A graph request, such as "me" or "me/friends". Ends in `onAPI`; a failure is an object with an "error".
    virtual void api(const std::string& path, const std::string& method, const SocialParameters& parameters,
                     const std::string& tag) = 0;
    /// Ends in exactly one of `onSharedSuccess`, `onSharedFailed` and `onSharedCancel`.
    virtual void share(const SocialShare& share) = 0;
    /// Ends in `onRequestInvitableFriends`; a failure is an empty list.
    virtual void requestInvitableFriends(const SocialParameters& parameters) = 0;
    /// Ends in `onInviteFriendsWithInviteIdsResult`.
    virtual void inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                            const std::string& text) = 0;
    /// Ends in `onInviteFriendsResult`.
    virtual void inviteFriends(const std::string& link, const std::string& imageUrl) = 0;
};

SocialPlugin& socialPlugin();

}  // namespace vorpa
