#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "Rules/FriendGifts.h"
#include "Rules/PracticePeople.h"
#include "Server/Request.h"
#include "Server/Shares.h"
#include "Server/UserInfo.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

constexpr Time kDay = 86'400;
constexpr std::size_t kMostFriends = 200;
constexpr std::string_view kFeedBonusGift = "feed_bonus";
/// The outcome that the lobby's feed-bonus popup shows.
constexpr int kFeedBonusCollected = 1;

struct ReceivedGift {
    int id = 0;
    std::string from;
    Chips value = 0;
    std::string type = "gift";  ///< or "feed_bonus", from a friend's post
    VORPA_STATE(ReceivedGift, id, from, value, type)
};

/// A player's friends as the last list named them, the gifts sent to them and the gifts waiting for the player.
struct Friendship {
    std::vector<std::string> friends;
    std::map<std::string, Time> sentOn;  ///< by friend, the day of the last gift
    std::vector<ReceivedGift> inbox;
    int lastGiftId = 0;
    Time giftsDay = -1;        ///< when the friends last left gifts
    Time bonusDay = -1;        ///< when the daily bonus was last collected
    int feedBonusVisit = 0;    ///< the visit to the lobby that brought the last feed bonus
    Time inviteShareDay = -1;  ///< when the list last offered to share an invitation
    VORPA_STATE(Friendship, friends, sentOn, inbox, lastGiftId, giftsDay, bonusDay, feedBonusVisit, inviteShareDay)
};

Time today(const Request& request) {
    return request.now / kDay;
}

const rules::PracticePerson* personOf(std::string_view id) {
    const auto found = std::ranges::find(rules::kPracticeFriends, id, &rules::PracticePerson::id);
    return found == rules::kPracticeFriends.end() ? nullptr : &*found;
}

/// A made-up friend plays on at a pace of their own, the same for everybody.
Json friendEntry(const Request& request, const rules::PracticePerson& person) {
    const int number = std::stoi(std::string(person.id));
    return {{"user_key", person.id},
            {"user_name", person.name},
            {"user_picture", request.urlOf(person.picture)},
            {"level", 10 + number % 37},
            {"balance", Chips{120'000} * (number % 90 + 1)}};
}

/// Only the friends whom the server knows; the others do not play. Nothing when the list cannot be read, as when the
/// social network did not answer.
std::optional<std::vector<std::string>> knownFriends(const Request& request) {
    const Json list = Json::parse(request.textOr("list", "null"), nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::vector<std::string> ids;
    for (const Json& record : list) {
        if (!record.is_object() || !record.contains("id") || !record["id"].is_string()) continue;
        const std::string id = record["id"];
        if (personOf(id) && std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
        if (ids.size() == kMostFriends) break;
    }
    return ids;
}

/// Each day a few friends leave the player a gift.
void receiveFriendsGifts(Request& request, Friendship& friendship) {
    if (friendship.friends.empty() || friendship.giftsDay == today(request)) return;
    friendship.giftsDay = today(request);
    const auto givers = std::min<std::size_t>(friendship.friends.size(), rules::kGiftsADay);
    for (std::size_t giver = 0; giver < givers; ++giver) {
        friendship.inbox.push_back({++friendship.lastGiftId, friendship.friends[giver], rules::kFriendGift});
    }
}

/// On some visits the post of a friend, the first, has left a bonus among the gifts.
void receiveFeedBonus(Request& request, Friendship& friendship, Json& response) {
    const int visit = request.player.visits;
    if (friendship.friends.empty() || !isDue(request.player, Occasion::FeedBonus)) return;
    if (std::exchange(friendship.feedBonusVisit, visit) != visit) {
        friendship.inbox.push_back(
            {++friendship.lastGiftId, friendship.friends.front(), rules::kFeedBonus, std::string(kFeedBonusGift)});
    }
    response["clicker_bonus_popup"] = kFeedBonusCollected;
}

Json giftList(const Request& request, const Friendship& friendship) {
    Json list = Json::array();
    for (const ReceivedGift& gift : friendship.inbox) {
        Json entry = friendEntry(request, *personOf(gift.from));
        entry.merge_patch({{"gift_type", gift.type}, {"id", gift.id}, {"value", gift.value}});
        list.push_back(std::move(entry));
    }
    return list;
}

Json sentGiftList(const Request& request, const Friendship& friendship) {
    Json list = Json::array();
    for (const auto& [id, day] : friendship.sentOn) {
        if (day == today(request)) list.push_back({{"user_key", id}});
    }
    return list;
}

bool bonusWaits(const Request& request, const Friendship& friendship) {
    return !friendship.friends.empty() && friendship.bonusDay != today(request);
}

Chips dailyBonusOf(const Friendship& friendship) {
    return rules::kDailyBonusPerFriend * std::min<Chips>(std::ssize(friendship.friends), rules::kMostBonusFriends);
}

Friendship& friendshipOf(Request& request) {
    return request.player.state<Friendship>();
}

void rememberFriends(Request& request) {
    if (!request.player.isSocial) return;
    if (auto friends = knownFriends(request)) friendshipOf(request).friends = std::move(*friends);
}

}  // namespace

/// A social login names the player's friends, so that their gifts wait in the lobby already. A list that cannot be
/// read leaves the friends of the last one.
void keepFriends(Request& request, Json&) {
    rememberFriends(request);
}

/// The lobby's badge: the gifts and the daily bonus that wait.
void addFriendGifts(Request& request, Json& response) {
    Friendship& friendship = friendshipOf(request);
    receiveFriendsGifts(request, friendship);
    receiveFeedBonus(request, friendship, response);
    response["gift_friend"] = giftList(request, friendship);
    response["gift_friend_daily_bonus"] = bonusWaits(request, friendship);
    response["gift_pet"] = 0;
}

/// Takes the friends that the social network names, and answers with those who play.
Json friendInfo(Request& request) {
    rememberFriends(request);
    Friendship& friendship = friendshipOf(request);
    receiveFriendsGifts(request, friendship);
    // The list offers to invite friends, and an invitation to share it. The social network does not tell the server of
    // an invitation, so that share is offered once a day.
    if (std::exchange(friendship.inviteShareDay, today(request)) != today(request)) offerShare(request.player);

    Json friends = Json::array();
    for (const std::string& id : friendship.friends)
        friends.push_back(friendEntry(request, *personOf(id)));
    return {{"friend_list", std::move(friends)},
            {"sent_gift_list", sentGiftList(request, friendship)},
            {"gift_list", giftList(request, friendship)},
            {"active_friends_count", std::ssize(friendship.friends)},
            {"inactive_friends_count", 0},
            {"receive_friends_daily_bonus", bonusWaits(request, friendship)},
            {"friends_daily_bonus", dailyBonusOf(friendship)}};
}

/// A gift to a friend, once a day each. It costs the player nothing.
Json sendFriendGift(Request& request) {
    Friendship& friendship = friendshipOf(request);
    const std::string& id = request.text("friend_id");
    require(std::ranges::find(friendship.friends, id) != friendship.friends.end(), "This friend is not on your list.");
    auto [sent, isFirst] = friendship.sentOn.try_emplace(id, today(request));
    require(isFirst || std::exchange(sent->second, today(request)) != today(request),
            "You have sent this friend a gift today already.");
    return {{"sent_gift_list", sentGiftList(request, friendship)}};
}

/// The answer always has the gifts that are left, if none an empty list, so that the client clears its rows.
Json collectFriendGift(Request& request) {
    Friendship& friendship = friendshipOf(request);
    const int id = request.integer("gift_id", 1, friendship.lastGiftId);
    const auto gift = std::ranges::find(friendship.inbox, id, &ReceivedGift::id);
    require(gift != friendship.inbox.end(), "This gift has already been collected.");
    const Chips value = gift->value;
    friendship.inbox.erase(gift);
    request.player.credit(value);
    return withUserInfo(request, {{"friend_point", value}, {"gift_list", giftList(request, friendship)}});
}

Json collectAllFriendGifts(Request& request) {
    Friendship& friendship = friendshipOf(request);
    require(!friendship.inbox.empty(), "There are no gifts to collect.");
    Chips total = 0;
    for (const ReceivedGift& gift : friendship.inbox)
        total += gift.value;
    friendship.inbox.clear();
    request.player.credit(total);
    return withUserInfo(request, {{"friend_point_up", total}, {"gift_list", Json::array()}});
}

/// The counts that the client names are not trusted: the bonus follows the friends of the last list.
Json receiveFriendsDailyBonus(Request& request) {
    Friendship& friendship = friendshipOf(request);
    require(bonusWaits(request, friendship), "The friends' bonus has been collected today.");
    friendship.bonusDay = today(request);
    const Chips win = dailyBonusOf(friendship);
    request.player.credit(win);
    return withUserInfo(request, {{"win", win}});
}

/// The practice server has no pets, so there are never points to collect.
Json receivePetFriendPoints(Request& request) {
    return withUserInfo(request, {{"fp", 0}});
}

}  // namespace vorpa::server
