/*
 * Checks what a social player gets from friends: the friend list, gifts sent and collected, the
 * daily bonus, feed posts and the rating reward. Each test sends requests as the client would and
 * reads the answer, the balance or both. Daily limits are tested by moving the server's clock, and
 * chance visits by bringing their occasion forward. The friend list is asked for early in the gift
 * tests, as it tells the server who the friends are.
 */
#include <nlohmann/json.hpp>

#include "Rules/FriendGifts.h"
#include "Server/VisitSchedule.h"
#include "Tests/Support/ServerTest.h"

namespace vorpa {
namespace {

constexpr server::Time kDay = 86'400;

/// A social player with three friends who play and one whom the server does not know.
class ServerFriends : public ServerTest {
protected:
    ServerFriends() {
        // The key is set before the login, which is what makes this a social player; the guest
        // further down logs in without one.
        client.socialKey = "5001";
        ask("login", {{"user_name", "Robin"}});
    }

    Json friendList() const {
        // The list names four accounts, and 777 is the one that the answers must leave out.
        return ask("user_info",
                   {{"info_kind", "friend"}, {"list", R"([{"id":"9001"},{"id":"9002"},{"id":"9003"},{"id":"777"}])"}});
    }

    static std::vector<std::string> ids(const Json& list, const char* key) {
        std::vector<std::string> found;
        for (const Json& entry : list)
            found.push_back(entry[key]);
        return found;
    }
};

TEST_F(ServerFriends, OnlyFriendsWhoPlayAreListedAndAGuestHasNone) {
    const Json answer = friendList();
    EXPECT_EQ(ids(answer["friend_list"], "user_key"), (std::vector<std::string>{"9001", "9002", "9003"}));
    EXPECT_THAT(answer["friend_list"][0]["user_picture"].get<std::string>(),
                testing::EndsWith("/pictures/person_1.png"));
    EXPECT_EQ(answer["sent_gift_list"], Json::array());
    EXPECT_EQ(answer["receive_friends_daily_bonus"], "1");

    const Json unread = ask("user_info", {{"info_kind", "friend"}, {"list", "null"}});
    EXPECT_EQ(unread["friend_list"].size(), 3U) << "a list that the network did not send changes nothing";

    ServerClient guest{server.endpoint(), cipherKey};
    guest.ask("login");
    const Json alone = guest.ask("user_info", {{"info_kind", "friend"}, {"list", "null"}});
    EXPECT_EQ(alone["friend_list"], Json::array());
    EXPECT_EQ(alone["gift_list"], Json::array());
    EXPECT_EQ(alone["receive_friends_daily_bonus"], "0");
}

TEST_F(ServerFriends, AGiftGoesToAFriendOnceADay) {
    // The answer is not needed here; the request only hands over the friends.
    friendList();
    const RequestParameters send{{"kind", "send"}, {"friend_id", "9002"}, {"gift_type", "0"}};
    EXPECT_EQ(ids(ask("friends", send)["sent_gift_list"], "user_key"), std::vector<std::string>{"9002"});
    EXPECT_TRUE(refuses("friends", send));
    EXPECT_TRUE(refuses("friends", {{"kind", "send"}, {"friend_id", "777"}, {"gift_type", "0"}}));

    // After a day the sent list is empty, and the same friend can be sent a gift again.
    server.advanceClock(kDay);
    EXPECT_EQ(friendList()["sent_gift_list"], Json::array());
    EXPECT_EQ(ask("friends", send)["sent_gift_list"].size(), 1U);
}

TEST_F(ServerFriends, GiftsAndTheDailyBonusPayOnce) {
    const Json gifts = friendList()["gift_list"];
    // An assertion, because gifts[0] is read below.
    ASSERT_EQ(gifts.size(), rules::kGiftsADay);
    EXPECT_EQ(visitLobby()["gift_friend"].size(), rules::kGiftsADay);

    const Chips before = server.balance();
    const RequestParameters collect{{"kind", "collect"}, {"gift_id", gifts[0]["id"]}};
    const Json one = ask("friends", collect);
    EXPECT_EQ(one["friend_point"], std::to_string(rules::kFriendGift));
    EXPECT_EQ(one["gift_list"].size(), rules::kGiftsADay - 1);
    EXPECT_TRUE(refuses("friends", collect));

    // One gift is already collected, so this pays for kGiftsADay - 1 of them. Together the two
    // requests add the full kGiftsADay gifts to the balance.
    const Json all = ask("friends", {{"kind", "collect_all"}});
    EXPECT_EQ(all["friend_point_up"], std::to_string(rules::kFriendGift * (rules::kGiftsADay - 1)));
    EXPECT_EQ(all["gift_list"], Json::array()) << "else the client keeps its rows";
    EXPECT_TRUE(refuses("friends", {{"kind", "collect_all"}}));
    EXPECT_EQ(server.balance(), before + rules::kFriendGift * rules::kGiftsADay);

    // The count sent by the client has no effect: 1000 is claimed, but the bonus is paid for the
    // three friends that the server knows.
    const RequestParameters bonus{{"kind", "friends_daily_bonus"}, {"active_friends_count", "1000"}};
    EXPECT_EQ(ask("receive", bonus)["win"], std::to_string(3 * rules::kDailyBonusPerFriend));
    EXPECT_TRUE(refuses("receive", bonus));
    EXPECT_EQ(friendList()["receive_friends_daily_bonus"], "0");
    EXPECT_EQ(friendList()["gift_list"], Json::array()) << "the friends' gifts come once a day";

    server.advanceClock(kDay);
    EXPECT_EQ(friendList()["gift_list"].size(), rules::kGiftsADay);
    const Json paid = ask("receive", bonus);
    EXPECT_EQ(paid["user_info"]["balance"], std::to_string(server.balance()));
}

TEST_F(ServerFriends, AFriendsPostLeavesAFeedBonusOnItsVisit) {
    friendList();
    // Makes the occasion due at the next visit, so the test need not play until it comes by
    // chance.
    server.edit([](server::Player& player) { bringForward(player, server::Occasion::FeedBonus); });
    const Json lobby = visitLobby();
    EXPECT_EQ(lobby["clicker_bonus_popup"], "1");
    // A reference into lobby, which therefore has to live until the gift's id is used at the end.
    // The feed bonus stands last, behind the daily gifts.
    const Json& feed = lobby["gift_friend"].back();
    EXPECT_EQ(feed["gift_type"], "feed_bonus");
    EXPECT_EQ(feed["user_key"], "9001");
    EXPECT_EQ(friendList()["gift_list"].size(), rules::kGiftsADay + 1) << "once for the visit";

    const Json next = visitLobby();
    // The popup is told on one visit only, but the gift itself waits until it is collected.
    EXPECT_FALSE(next.contains("clicker_bonus_popup"));
    const Chips before = server.balance();
    ask("friends", {{"kind", "collect"}, {"gift_id", feed["id"]}});
    EXPECT_EQ(server.balance(), before + rules::kFeedBonus);
}

TEST_F(ServerFriends, ARatingPaysOnceAfterItWasOfferedAndRestoringChangesNothing) {
    const RequestParameters review{{"kind", "review"}};
    // No offer has been made yet, so there is nothing to pay for. The same request succeeds once a
    // lobby visit has told the offer, and then only once.
    EXPECT_TRUE(refuses("receive", review));
    server.edit([](server::Player& player) { bringForward(player, server::Occasion::Review); });
    EXPECT_EQ(visitLobby()["review"], "1");
    const Chips before = server.balance();
    EXPECT_EQ(ask("receive", review)["chip"], std::to_string(rules::kReviewReward));
    EXPECT_TRUE(refuses("receive", review));
    EXPECT_EQ(server.balance(), before + rules::kReviewReward);

    const Json restored = ask("purchase", {{"purchase_kind", "restore"}});
    // The balance told after restoring matches the server's own.
    EXPECT_EQ(restored["user_info"]["balance"], std::to_string(server.balance()));
    EXPECT_EQ(ask("receive", {{"kind", "pet_fp"}})["fp"], "0");
}

}  // namespace
}  // namespace vorpa
