/*
 * Turns the keys of a request into a player. Both entry points derive the identity in the same
 * way, but only admitPlayer attaches it to an account; recognisePlayer just looks it up, so a
 * login has to come first.
 */
#include "Server/Accounts.h"

#include "Server/Refusal.h"

namespace vorpa::server {
namespace {

constexpr std::size_t kLongestKey = 256;

struct Credentials {
    bool isSocial;
    std::string guest;  ///< The identity of the device's guest.
    std::string own;    ///< The identity that is playing.
};

Credentials credentialsOf(const RequestParameters& parameters) {
    const bool isSocial = parameterOrEmpty(parameters, "is_local") == "0";
    const std::string deviceKey = parameterOrEmpty(parameters, "local_user_key");
    const std::string key = isSocial ? parameterOrEmpty(parameters, "fb_user_key") : deviceKey;
    require(!key.empty() && key.size() <= kLongestKey, "This device could not be identified.");
    // The prefixes keep a device key and a social key with the same text from naming one account.
    const std::string guest = "guest:" + deviceKey;
    return {isSocial, guest, isSocial ? "social:" + key : guest};
}

}  // namespace

Player recognisePlayer(Database& database, const RequestParameters& parameters) {
    const auto id = database.findPlayer(credentialsOf(parameters).own);
    require(id.has_value(), "Please log in again.");
    return database.loadPlayer(*id);
}

Player admitPlayer(Database& database, const RequestParameters& parameters, Time now) {
    const Credentials credentials = credentialsOf(parameters);
    auto id = database.findPlayer(credentials.own);
    // For a guest both identities are equal, so this can find more only for a social login.
    if (!id) id = database.findPlayer(credentials.guest);
    if (!id) id = database.findPlayerWithoutIdentity();
    if (!id) id = database.addPlayer(now);
    // recognisePlayer searches for this identity alone, so later requests depend on it being set.
    database.setIdentity(*id, credentials.own);

    Player player = database.loadPlayer(*id);
    player.isSocial = credentials.isSocial;
    return player;
}

}  // namespace vorpa::server
