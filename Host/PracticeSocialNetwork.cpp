/*
 * Answers the game's social requests from local data: people from the rules, and login and
 * permission flags in the key-value store, which outlast the object. Requests settle their outcome
 * at once, but the listener hears of it later, through the queue in the base class. A test can set
 * the outcome of the next request, which is used up by the first one that takes it. What the game
 * shares or sends is recorded before the outcome is known.
 */
#include "Host/PracticeSocialNetwork.h"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "Engine/Platform/KeyValueStore.h"
#include "Host/KeptId.h"
#include "Rules/PracticePeople.h"

namespace vorpa {

namespace {

constexpr char kIdKey[] = "practice_social_id";
constexpr char kLoggedInKey[] = "practice_social_logged_in";
constexpr char kFriendsGrantedKey[] = "practice_social_friends_granted";
constexpr char kFailed[] = "The request did not go through.";

// The picture is a path on the server and is joined to the URL as it stands, with no slash added.
SocialUser userOf(const rules::PracticePerson& person, const std::string& serverUrl) {
    return {std::string(person.id), std::string(person.name), serverUrl + std::string(person.picture)};
}

std::vector<SocialUser> usersOf(std::span<const rules::PracticePerson> people, const std::string& serverUrl) {
    std::vector<SocialUser> users;
    for (const rules::PracticePerson& person : people)
        users.push_back(userOf(person, serverUrl));
    return users;
}

// The picture's address is nested, as `picture.data.url`.
Json recordOf(const SocialUser& user) {
    return {{"id", user.id}, {"name", user.name}, {"picture", {{"data", {{"url", user.pictureUrl}}}}}};
}

Json errorRecord() {
    return {{"error", {{"message", kFailed}}}};
}

const char* messageFor(bool ok) {
    return ok ? "" : kFailed;
}

}  // namespace

PracticeSocialNetwork::PracticeSocialNetwork(const std::string& serverUrl)
    : _profile(userOf(rules::kPracticeProfile, serverUrl)),
      _friends(usersOf(rules::kPracticeFriends, serverUrl)),
      _invitableFriends(usersOf(rules::kInvitableFriends, serverUrl)) {
    // Replaces the id from the rules with one made for this key-value store.
    _profile.id = keptId(kIdKey);
}

bool PracticeSocialNetwork::isLoggedIn() const {
    return keyValueStore().getBool(kLoggedInKey);
}

std::vector<std::string> PracticeSocialNetwork::grantedPermissions() const {
    if (!isLoggedIn()) return {};
    std::vector<std::string> permissions{"public_profile", "email"};
    // The grant is read only while logged in. Logging out leaves it stored, and the next
    // successful login overwrites it.
    if (keyValueStore().getBool(kFriendsGrantedKey)) permissions.push_back(kFriendsPermission);
    return permissions;
}

void PracticeSocialNetwork::logout() {
    keyValueStore().erase(kLoggedInKey);
}

void PracticeSocialNetwork::login() {
    // A login cannot require a login, so this takes the bare outcome; a cancelled one is reported
    // as failed.
    const bool ok = takeOutcome() == Outcome::Success;
    if (ok) {
        // The choice is captured now, so changing it before the queued work runs does not affect
        // this login. The flags are queued ahead of the answer and stay unset until then.
        later([grants = !_declinesFriends] {
            keyValueStore().setBool(kFriendsGrantedKey, grants);
            keyValueStore().setBool(kLoggedInKey, true);
        });
    }
    answer(&SocialListener::onLogin, ok, messageFor(ok));
}

void PracticeSocialNetwork::requestReadPermissions(const std::vector<std::string>& permissions) {
    ++_permissionRequests;
    // A refusal takes nothing back: a grant made earlier stays.
    if (isLoggedIn() && !_declinesFriends && std::ranges::find(permissions, kFriendsPermission) != permissions.end()) {
        later([] { keyValueStore().setBool(kFriendsGrantedKey, true); });
    }
    // The flag says only that the player is logged in; whether the permission was granted shows in
    // `grantedPermissions()`.
    answer(&SocialListener::onPermission, isLoggedIn(), "");
}

void PracticeSocialNetwork::api(const std::string& path, const std::string& method, const SocialParameters&,
                                const std::string& tag) {
    // `takeSuccess()` stands first so that the outcome is used up whatever the method is.
    const Json record = takeSuccess() && method == "GET" ? graph(path) : errorRecord();
    // A text set by a test wins over the record, even if the request failed.
    answer(&SocialListener::onAPI, tag, std::exchange(_nextApiAnswer, std::nullopt).value_or(record.dump()));
}

void PracticeSocialNetwork::share(const SocialShare& share) {
    _shares.push_back(share);
    const Outcome outcome = takeOutcome();
    // Cancelling is checked before the login, so it is reported as such to a logged-out player
    // too.
    if (outcome == Outcome::Cancel) return answer(&SocialListener::onSharedCancel);
    if (outcome == Outcome::Failure || !isLoggedIn()) return answer(&SocialListener::onSharedFailed, kFailed);
    answer(&SocialListener::onSharedSuccess, "");
}

void PracticeSocialNetwork::requestInvitableFriends(const SocialParameters&) {
    // The listener gets an empty list on failure, with no message.
    answer(&SocialListener::onRequestInvitableFriends, takeSuccess() ? _invitableFriends : std::vector<SocialUser>{});
}

void PracticeSocialNetwork::inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string&,
                                                       const std::string&) {
    _invitedIds.insert(_invitedIds.end(), ids.begin(), ids.end());
    const bool ok = takeSuccess();
    answer(&SocialListener::onInviteFriendsWithInviteIdsResult, ok, messageFor(ok));
}

void PracticeSocialNetwork::inviteFriends(const std::string& link, const std::string& imageUrl) {
    _invitations.push_back({.link = link, .image = imageUrl});
    const bool ok = takeSuccess();
    answer(&SocialListener::onInviteFriendsResult, ok, messageFor(ok));
}

PracticeSocialNetwork::Outcome PracticeSocialNetwork::takeOutcome() {
    return std::exchange(_nextOutcome, Outcome::Success);
}

bool PracticeSocialNetwork::takeSuccess() {
    // The outcome is taken first, and so used up even when logged out. After
    // `endNextWith(Outcome::Failure)`, one request fails and the next succeeds if the player is
    // logged in.
    return takeOutcome() == Outcome::Success && isLoggedIn();
}

Json PracticeSocialNetwork::graph(const std::string& path) const {
    // Without the grant the list stays empty but is still present, in both answers that carry it.
    Json friends{{"data", Json::array()}};
    if (keyValueStore().getBool(kFriendsGrantedKey)) {
        for (const SocialUser& user : _friends)
            friends["data"].push_back(recordOf(user));
    }
    if (path == "me/friends") return friends;
    if (path != "me") return errorRecord();

    Json me = recordOf(_profile);
    // The first and last words count: "One Two Three" gives "One" and "Three". A name without a
    // space is used whole for both, since `rfind` then returns `npos` and adding 1 gives 0.
    me["first_name"] = _profile.name.substr(0, _profile.name.find(' '));
    me["last_name"] = _profile.name.substr(_profile.name.rfind(' ') + 1);
    me["email"] = "player@example.com";
    me["friends"] = friends;
    return me;
}

}  // namespace vorpa
