/*
 * Drives the friends, gifts, feed bonus and invitation popups as a player would, by tapping named
 * nodes and reading what the screen shows. A practice social network supplies friends and can be
 * told to fail, while the test server records requests and holds the true balance. Tests log in
 * first, either socially or as a guest, then open a popup and wait until the loading indicator is
 * gone before they look at rows. Collected chips are checked against the rules for gifts and
 * bonuses.
 */
#include "Classes/Core/Events.h"
#include "Classes/Social/FeedBonusPopup.h"
#include "Classes/Social/FriendsInvitePopup.h"
#include "Classes/Social/FriendsPopup.h"
#include "Classes/Social/InviteFriendCell.h"
#include "Classes/Social/OneFriend.h"
#include "Classes/Social/ShareInvite.h"
#include "Engine/Director.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"
#include "Rules/FriendGifts.h"
#include "Server/VisitSchedule.h"
#include "Tests/Social/SocialTest.h"

namespace vorpa {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The friends popup's frame on the screen.
constexpr Rect kFriendsFrame{{118, 20}, {900, 560}};

class Friends : public SocialTest {
protected:
    // The lists arrive after the popup itself, so rows are read only once the indicator has gone
    // and another half second has passed.
    FriendsPopup& openFriends() {
        pilot.tap("friends");
        auto& popup = pilot.waitFor<FriendsPopup>();
        pilot.waitFor([] { return !Indicator::isShown(); }, "the lists");
        pilot.wait(0.5);
        return popup;
    }

    // Finds the row nodes that exist now, on the gifts list as well as the friends list. Pointers
    // from an earlier call may show another friend after the list changes.
    std::vector<OneFriend*> rows() { return pilot.findAll<OneFriend>(); }

    // A missing badge node counts as an empty text, so tests can compare for "nothing waiting"
    // without a special case.
    std::string badge() { return pilot.find("giftCount") ? pilot.text("giftCount") : ""; }
};

TEST_F(Friends, APlayerSeesFriendsWithPicturesSendsAGiftAndCollectsEverything) {
    logInSocially();
    EXPECT_EQ(badge(), std::to_string(rules::kGiftsADay + 1)) << "the gifts and the daily bonus";
    openFriends();
    pilot.wait(1);
    shot("friends");
    const std::size_t friendCount = pilot.socialNetwork().friends().size();
    // The table counts all friends, while row nodes exist only for the five in view.
    ASSERT_EQ(pilot.find<TableView>()->rowCount(), friendCount);
    ASSERT_EQ(rows().size(), 5U) << "the rows in view";
    const std::shared_ptr<Texture> standIn = create<Sprite>("res/Popup/friend_picture.png")->frame().texture;
    // A picture that has loaded replaces the default texture, so each row in view must hold a
    // different one.
    for (OneFriend* row : rows()) {
        EXPECT_NE(dynamic_cast<Sprite*>(row->findChild("_profileSprite"))->frame().texture, standIn);
    }

    // The lowest row is the first friend; a gift moves its friend there and takes the button away.
    OneFriend* last = rows().front();
    // The id is copied before the tap, because the row can stand for another friend once the list
    // is ordered anew.
    const std::string lastId = last->_friendId;
    pilot.tap(*last->findChild("_sendButton"));
    pilot.waitFor([] { return !Indicator::isShown(); }, "the gift to go");
    EXPECT_EQ(server.requests("friends", "send").back().parameters.at("friend_id"), lastId);
    pilot.wait(0.2);
    int sendButtons = 0;
    for (OneFriend* row : rows()) {
        if (row->_friendId == lastId) {
            EXPECT_FALSE(row->findChild("_sendButton")->isVisible());
        }
        sendButtons += row->findChild("_sendButton")->isVisible() ? 1 : 0;
    }
    // Exactly one friend has been sent a gift, so one button fewer than there are friends is left.
    EXPECT_EQ(sendButtons, static_cast<int>(friendCount) - 1);

    // One gift, all the others, and the daily bonus.
    const Chips before = shownBalance();
    pilot.tap("_giftTabButton");
    pilot.wait(0.3);
    shot("gifts");
    for (const char* button : {"help", "pet", "collectAll"}) {
        const Rect bounds = pilot.waitFor<Node>(button).worldBounds();
        EXPECT_GE(bounds.left(), kFriendsFrame.left()) << button << " sticks out of the popup";
        EXPECT_LE(bounds.right(), kFriendsFrame.right()) << button << " sticks out of the popup";
    }
    ASSERT_EQ(pilot.findAll<OneFriend>().size(), static_cast<std::size_t>(rules::kGiftsADay));
    EXPECT_FALSE(pilot.find("_noGiftsSprite"));
    pilot.tap(*pilot.findAll<OneFriend>().front()->findChild("_collectButton"));
    pilot.waitFor([&] { return pilot.findAll<OneFriend>().size() == rules::kGiftsADay - 1; }, "a row to go");
    // One gift is gone and the daily bonus still counts: kGiftsADay - 1 + 1.
    EXPECT_EQ(badge(), std::to_string(rules::kGiftsADay));
    EXPECT_EQ(shownBalance(), before + rules::kFriendGift);

    pilot.tap("collectAll");
    waitForCoins();
    // The total includes the gift collected singly, so it is kGiftsADay gifts and not one fewer.
    EXPECT_EQ(shownBalance(), before + rules::kFriendGift * rules::kGiftsADay);
    EXPECT_THAT(pilot.findAll<OneFriend>(), IsEmpty());
    EXPECT_TRUE(pilot.find("_noGiftsSprite")) << "an empty list says so";
    EXPECT_FALSE(pilot.waitFor<Button>("collectAll").isEnabled()) << "COLLECT ALL looks live with nothing to collect";
    shot("gifts-none");
    // Only the daily bonus is left to collect.
    EXPECT_EQ(badge(), "1");

    pilot.tap("_btnFriendsDailyGift");
    waitForCoins();
    // The daily bonus grows with the number of friends.
    const Chips bonus = rules::kDailyBonusPerFriend * static_cast<Chips>(friendCount);
    EXPECT_EQ(shownBalance(), before + rules::kFriendGift * rules::kGiftsADay + bonus);
    // The label, the server and the game's own copy of the balance must all agree at the end.
    EXPECT_EQ(shownBalance(), server.balance());
    EXPECT_EQ(GameInfo::getBalance(), server.balance());
    EXPECT_EQ(badge(), "");
    EXPECT_EQ(GameInfo::geti("gift_state"), 0);
    EXPECT_TRUE(pilot.find("_friendsDailyGiftTextSprite"));
}

TEST_F(Friends, EachGiftSentIsKeptOnceHoweverOftenTheServerListsIt) {
    logInSocially();
    auto& popup = openFriends();
    for (int gift = 0; gift < 3; ++gift) {
        // The rows are looked up anew in each round, since sending a gift changes the list.
        const std::vector<OneFriend*> shown = rows();
        // A visible send button marks a friend who has had no gift yet.
        const auto unsent =
            std::ranges::find_if(shown, [](OneFriend* row) { return row->findChild("_sendButton")->isVisible(); });
        ASSERT_NE(unsent, shown.end());
        pilot.tap(*(*unsent)->findChild("_sendButton"));
        pilot.waitFor([] { return !Indicator::isShown(); }, "the gift to go");
        pilot.wait(0.2);
    }
    EXPECT_EQ(popup.sentGiftCount(), 3U);
}

TEST_F(Friends, WhenTheNetworkFailsTheFriendsWhomTheServerKnowsStay) {
    logInSocially();
    // The failure has to be set before the popup opens, because opening it is what asks the
    // network for friends.
    pilot.socialNetwork().endNextWith(PracticeSocialNetwork::Outcome::Failure);
    openFriends();
    EXPECT_FALSE(Indicator::isShown());
    // Without the network's list the request carries the text "null", and the table is filled from
    // the server's answer alone.
    EXPECT_EQ(server.requests("user_info", "friend").back().parameters.at("list"), "null");
    EXPECT_EQ(pilot.find<TableView>()->rowCount(), pilot.socialNetwork().friends().size());
}

TEST_F(Friends, NoFriendWhoPlaysMakesAnEmptyTable) {
    logInSocially();
    // Only the answer to the friend list request is changed, so the network still has friends
    // while the server knows none who play.
    server.rewriteAnswers([](Json& answer) { answer["response"]["friend_list"] = Json::array(); },
                          {.action = "user_info", .kind = "friend"});
    openFriends();
    EXPECT_EQ(pilot.find<TableView>()->rowCount(), 0);
    EXPECT_THAT(rows(), IsEmpty()) << "the network's records are no rows";
}

TEST_F(Friends, AGuestSeesTheGuideAndNoPhantomFriends) {
    logInAsGuest();
    openFriends();
    shot("friends-guest");
    EXPECT_TRUE(pilot.find("_fbGuideSprite"));
    EXPECT_TRUE(pilot.find("_noFriendsBonusSprite"));
    EXPECT_FALSE(pilot.find("_friendsDailyGiftTextSprite")) << "\"See you tomorrow!\" though nothing was collected";
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(server.requests("user_info", "friend").back().parameters.at("list"), "null");
    EXPECT_THAT(pilot.socialNetwork().invitations(), IsEmpty());

    // A guest's tap on invite shows the login message and closes the popup.
    pilot.tap("invite");
    EXPECT_TRUE(pilot.sees("You have to login with"));
    pilot.waitUntilGone<FriendsPopup>();
}

TEST_F(Friends, AnInvitationEndsInTheSharePopupOrInTheNetworksMessage) {
    logInSocially();
    openFriends();
    pilot.tap("invite");
    pilot.waitFor<ShareInvite>();
    EXPECT_FALSE(Indicator::isShown());
    // The invitation has reached the network by the time the share popup is up.
    EXPECT_EQ(pilot.socialNetwork().invitations().size(), 1U);
    pilot.waitFor<ShareInvite>().close();
    pilot.waitUntilGone<ShareInvite>();

    // Set after the first invitation went through, so that the failure meets the second one.
    pilot.socialNetwork().endNextWith(PracticeSocialNetwork::Outcome::Failure);
    pilot.tap("invite");
    pilot.waitToSee("The request did not go through.");
    EXPECT_FALSE(Indicator::isShown());
}

TEST_F(Friends, AFriendsFeedBonusLeadsToTheGifts) {
    logInSocially();
    // Makes the feed bonus due in the player's record on the server; the lobby has to be visited
    // again before it shows.
    server.edit([](server::Player& player) { bringForward(player, server::Occasion::FeedBonus); });
    GameInfo::getInstance().dailyStampShown = true;
    journeys::revisitLobby(pilot);
    pilot.waitFor<FeedBonusPopup>();
    pilot.wait(0.5);
    shot("feed-bonus");
    EXPECT_TRUE(pilot.find("_successNode"));
    EXPECT_FALSE(pilot.find("_failNode") || pilot.find("_limitNode"));

    pilot.tap("check");
    pilot.waitUntilGone<FeedBonusPopup>();
    pilot.waitFor<FriendsPopup>();
    pilot.waitFor([] { return !Indicator::isShown(); }, "the lists");
    pilot.wait(0.5);
    // The check button opens the friends popup on the gifts instead of the friends list.
    EXPECT_TRUE(pilot.find("_collectGroup"));
    EXPECT_FALSE(pilot.find("_friendsGroup"));
    // The feed bonus is a row of its own beside the day's gifts, and collectAll takes both kinds.
    ASSERT_EQ(rows().size(), rules::kGiftsADay + 1U);
    EXPECT_EQ(pilot.findAll("_feedBonusText").size(), 1U);
    EXPECT_EQ(pilot.findAll("_giftText").size(), rules::kGiftsADay);
    EXPECT_EQ(GameInfo::geti("clicker_bonus_popup"), 1);

    const Chips before = shownBalance();
    pilot.tap("collectAll");
    waitForCoins();
    EXPECT_EQ(shownBalance(), before + rules::kFeedBonus + rules::kFriendGift * rules::kGiftsADay);
}

TEST_F(Friends, EachOutcomeOfAFeedBonusHasItsMessage) {
    logInAsGuest();
    for (const auto& [outcome, shown] : {std::pair{2, "_failNode"}, {3, "_limitNode"}}) {
        // The outcome is set before the popup opens, which then has to show the one node that
        // belongs to it: 2 the failure, 3 the limit.
        GameInfo::set("clicker_bonus_popup", outcome);
        openPopup("res/Popup/feed_bonus_popup");
        pilot.wait(0.5);
        EXPECT_EQ(pilot.findAll("_successNode").size() + pilot.findAll("_failNode").size() +
                      pilot.findAll("_limitNode").size(),
                  1U);
        EXPECT_TRUE(pilot.find(shown));
        pilot.tap("close");
        pilot.waitUntilGone<FeedBonusPopup>();
    }
}

// Refills a single row three times, as a list that reuses its rows would, and checks that neither
// picture nor text of the previous entry stays behind.
TEST_F(Friends, ARefilledRowShowsOnlyItsNewEntry) {
    logInAsGuest();
    const Ref<OneFriend> row = readLayout<OneFriend>("res/Popup/friends_send.lytb");
    director().runningScene()->addChild(row);
    const auto* picture = dynamic_cast<Sprite*>(row->findChild("_profileSprite"));
    const std::shared_ptr<Texture> standIn = picture->frame().texture;
    row->setEntry("gift", server.url() + "/pictures/person_1.png");
    // The picture comes from the test server and needs a moment to arrive.
    pilot.step(2);
    EXPECT_NE(picture->frame().texture, standIn);
    EXPECT_TRUE(row->findChild("_giftText")->isVisible());

    row->setEntry("feed_bonus", "");
    // Checked without a step in between, so the old picture must go at once and not when something
    // new arrives.
    EXPECT_EQ(picture->frame().texture, standIn);
    EXPECT_FALSE(row->findChild("_giftText")->isVisible());
    EXPECT_TRUE(row->findChild("_feedBonusText")->isVisible());
    row->setEntry("vorpa_bonus", "file:///etc/passwd");
    // The same two steps that were enough for the first picture, so a wrongly loaded file would
    // have had time to show.
    pilot.step(2);
    EXPECT_EQ(picture->frame().texture, standIn) << "only web addresses are fetched";
    EXPECT_FALSE(row->findChild("_feedBonusText")->isVisible());
}

// Adds the steps of the invitation popup to the friends tests: open it, tick cells by their
// position, and send.
class Invitations : public Friends {
protected:
    FriendsInvitePopup& openInvitations() {
        auto* popup = openPopup<FriendsInvitePopup>("res/Popup/friends_invite.lytb", {.showDim = true});
        pilot.waitFor([] { return !Indicator::isShown(); }, "the friends");
        pilot.wait(0.5);
        return *popup;
    }

    // A tap toggles the cell, so a second call for the same one takes the tick away. A position
    // beyond the cells throws instead of tapping nothing.
    void tick(std::size_t cell) { pilot.tap(*pilot.findAll<InviteFriendCell>().at(cell)->findChild("_inviteButton")); }

    void invite() {
        pilot.tap("invite");
        pilot.wait(0.5);
    }
};

TEST_F(Invitations, ExactlyTheTickedFriendsAreInvited) {
    logInSocially();
    openInvitations();
    shot("invitations");
    const auto& invitable = pilot.socialNetwork().invitableFriends();
    ASSERT_EQ(pilot.findAll<InviteFriendCell>().size(), invitable.size());
    for (InviteFriendCell* cell : pilot.findAll<InviteFriendCell>())
        EXPECT_FALSE(cell->isSelected());

    // Cell 0 is ticked and unticked again, which leaves cell 1 as the only one to invite.
    tick(0);
    tick(1);
    tick(0);
    invite();
    ASSERT_EQ(pilot.socialNetwork().invitedIds().size(), 1U);
    const std::string invited = pilot.socialNetwork().invitedIds().front();

    pilot.tap("close");
    pilot.waitUntilGone<FriendsInvitePopup>();
    openInvitations();
    // Invites with no tick in the reopened popup: the list of invited ids must stay at one, so
    // ticks do not outlive their popup.
    invite();
    EXPECT_EQ(pilot.socialNetwork().invitedIds().size(), 1U) << "nobody is ticked in the new popup";
    tick(1);
    invite();
    // The ids add up over both popups. The same cell was ticked each time, so the same friend
    // appears twice.
    EXPECT_THAT(pilot.socialNetwork().invitedIds(), ElementsAre(invited, invited));

    pilot.tap("selectAll");
    for (InviteFriendCell* cell : pilot.findAll<InviteFriendCell>())
        EXPECT_EQ(cell->isSelected(), cell == pilot.findAll<InviteFriendCell>().at(1));
}

TEST_F(Invitations, AGuestIsAskedToLogIn) {
    logInAsGuest();
    openPopup<FriendsInvitePopup>("res/Popup/friends_invite.lytb", {.showDim = true});
    pilot.waitFor([] { return !Indicator::isShown(); }, "the empty list");
    EXPECT_THAT(pilot.findAll<InviteFriendCell>(), IsEmpty());
    // For a guest the tap ends in the login message and a closed popup, and no invitation reaches
    // the network.
    pilot.tap("invite");
    EXPECT_TRUE(pilot.sees("You have to login with"));
    pilot.waitUntilGone<FriendsInvitePopup>();
    EXPECT_THAT(pilot.socialNetwork().invitedIds(), IsEmpty());
}

}  // namespace
}  // namespace vorpa
