/*
 * Tests the small bonuses around the lobby: push gifts, the pet reward, the hat, offer wall points
 * and the random box prompt. Most tests read the server's balance, go through a popup and compare
 * the difference, then check that the client shows the same amount. Refusals are played as well,
 * to show that the client does not count chips it was not granted.
 */
#include "Classes/App/LobbyEntries.h"
#include "Classes/Bonuses/RazaHat.h"
#include "Classes/Bonuses/SmallRewards.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Server/Bonuses.h"
#include "Server/Player.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

using SmallRewards = LobbyTest;

TEST_F(SmallRewards, APushGiftIsPaidOnlyWhenTheServerSentItAndOnce) {
    const Chips before = server.balance();
    // No gift has been issued under this id, so the server refuses it.
    entry::setPushGiftID(7);
    pilot.waitToSee("There is no such gift.");
    pilot.wait(0.5);
    shot("push-gift-refused");
    pilot.tap("yes");
    pilot.tap("collect");
    pilot.waitUntilGone<NotificationChip>();
    EXPECT_EQ(server.balance(), before) << "a made-up push pays nothing";
    expectShownBalanceIsTheServers();

    int sent = 0;
    // Issuing the gift on the server gives the id that a real push would carry.
    server.edit([&](server::Player& player) { sent = server::issuePushGift(player); });
    entry::setPushGiftID(sent);
    pilot.waitFor<NotificationChip>();
    pilot.wait(0.5);
    shot("push-gift");
    pilot.tap("collect");
    pilot.waitUntilGone<NotificationChip>();
    EXPECT_EQ(server.balance() - before, 20'000);
    EXPECT_EQ(GameInfo::geti("pushID"), 0);
    expectBalancesAreTheServers();

    // The same id a second time: the server must remember the claim, although the client has
    // cleared its own pushID.
    entry::setPushGiftID(sent);
    pilot.waitToSee("You have already claimed this bonus.");
    pilot.tap("yes");
    pilot.waitUntilGone<NotificationChip>();
    expectBalancesAreTheServers();
}

TEST_F(SmallRewards, OnlyAGrantedPetRewardIsCounted) {
    for (const bool refused : {true, false}) {
        const Chips before = server.balance();
        // Refuses one request, so the second round meets the ordinary answer and is paid.
        if (refused) server.refuseRequests("No pet.", 1, {.action = "receive", .kind = "pet_reward"});
        visitWhenDue(server::Occasion::PetReward);
        pilot.waitFor<PetReward>();
        // The refusal's message lies over the popup and has to be answered before collect.
        if (refused) pilot.tap("yes");
        pilot.tap("collect");
        pilot.waitUntilGone<PetReward>();
        EXPECT_EQ(server.balance() - before, refused ? 0 : PetReward::kReward);
        expectBalancesAreTheServers();
    }
    // The room draws its bar afresh, not from the lobby's.
    journeys::tapTile(pilot, SlotKind::Classic);
    expectRoomOf(SlotKind::Classic);
    pilot.wait(1);
    shot("room-after-pet-reward");
    EXPECT_EQ(journeys::shownBalance(pilot), server.balance());
}

TEST_F(SmallRewards, APetRewardClosedWithoutItsCollectIsCountedStill) {
    // Sets visits to 4, one short of the reward's first due visit, 5; the login after the restart
    // makes up the difference.
    server.edit([](server::Player& player) { bringForward(player, server::Occasion::PetReward); });
    const Chips before = server.balance();
    pilot.restartGame();
    journeys::logIn(pilot);  // closes the popups it meets without touching their buttons
    EXPECT_EQ(server.balance() - before, PetReward::kReward);
    expectShownBalanceIsTheServers();
}

TEST_F(SmallRewards, TheHatPaysTheOfferedPrize) {
    visitWhenDue(server::Occasion::RazaHat);
    // Read after the visit, so that nothing paid on the way in counts as the hat's prize.
    const Chips before = server.balance();
    shot("hat");
    pilot.tap("hat");
    pilot.waitUntilGone<RazaHat>();
    // The prize is not fixed by the test, so any gain will do.
    EXPECT_GT(server.balance(), before);
    expectBalancesAreTheServers();
}

TEST_F(SmallRewards, OfferWallPointsAreCountedAndKept) {
    journeys::dismissPopups(pilot);
    const Chips before = server.balance();
    pilot.host().earnOfferWallPoints(500);
    pilot.wait(1);
    EXPECT_EQ(server.balance() - before, 500);
    expectBalancesAreTheServers();
}

TEST_F(SmallRewards, TheRandomBoxPromptOpensTheStoreOrTheNextPopup) {
    EventCount shops{events::kShowShop};
    EventCount lists{events::kShowPopupList};
    for (const char* button : {"close", "open"}) {
        openPopup(OpenRandomBoxPopup::kLayout, {.showDim = true});
        pilot.tap(button);
        pilot.waitUntilGone<OpenRandomBoxPopup>();
    }
    // Counted over both rounds: between them the two buttons open the store once and the popup
    // list once.
    EXPECT_EQ(shops.count, 1);
    EXPECT_EQ(lists.count, 1);
    EXPECT_EQ(server.requests("user_info", "randombox_open_finish").size(), 1U);
    // The kind is compared whole, so "randombox_open_finish" is not counted here too.
    EXPECT_EQ(server.requests("user_info", "randombox_open").size(), 1U);
}

}  // namespace
}  // namespace vorpa
