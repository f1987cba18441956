#include "Server/FeatureRegistry.h"
#include "Server/UserInfo.h"

namespace vorpa::server {
namespace {

constexpr std::size_t kLongestName = 100;
constexpr std::size_t kLongestAddress = 2'000;

/// The e-mail address and the other names that come with the profile are of no use here, so they are not kept.
void keepProfile(Request& request) {
    Player& player = request.player;
    player.name = request.textOr("user_name", player.name);
    player.picture = request.textOr("user_picture", player.picture);
    require(player.name.size() <= kLongestName && player.picture.size() <= kLongestAddress,
            "This profile cannot be used.");
}

}  // namespace

Json login(Request& request) {
    ++request.player.logins;
    if (request.player.isSocial) keepProfile(request);

    Json response;
    contribute(To::Login, request, response);
    return withUserInfo(request, std::move(response));
}

}  // namespace vorpa::server
