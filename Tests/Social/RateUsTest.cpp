/*
 * Follows the review reward through a visit on which it is due and one on which it is already
 * earned: the store opens both times, but the chips are paid once.
 */
#include "Classes/Social/RateUsPopup.h"
#include "Rules/FriendGifts.h"
#include "Server/VisitSchedule.h"
#include "Tests/Social/SocialTest.h"

namespace vorpa {
namespace {

class RateUs : public SocialTest {};

TEST_F(RateUs, RatingPaysOnceAndOpensTheStore) {
    logInAsGuest();
    // The edit makes the review due on the server, and the lobby visit that follows brings up the
    // popup.
    server.edit([](server::Player& player) { bringForward(player, server::Occasion::Review); });
    journeys::revisitLobby(pilot);
    pilot.waitFor<RateUsPopup>();
    pilot.wait(0.5);
    shot("rate-us");
    EXPECT_TRUE(pilot.find("_chipSprite"));

    const Chips before = shownBalance();
    pilot.tap("rate");
    pilot.waitFor([&] { return !pilot.openedAddresses().empty(); }, "the store");
    EXPECT_EQ(pilot.openedAddresses().back(), server.url() + "/store");
    EXPECT_EQ(shownBalance(), before + rules::kReviewReward);
    EXPECT_EQ(GameInfo::getBalance(), server.balance());

    // From the news button there is nothing left to earn.
    journeys::revisitLobby(pilot);
    journeys::dismissPopups(pilot);
    pilot.tap("news");
    pilot.waitFor<RateUsPopup>();
    pilot.wait(0.5);
    EXPECT_FALSE(pilot.find("_chipSprite"));
    pilot.tap("rate");
    // The list still holds the first address, so two entries mean one more opening, while the
    // reward request below stays at one.
    pilot.waitFor([&] { return pilot.openedAddresses().size() == 2; }, "the store again");
    EXPECT_EQ(server.requests("receive", "review").size(), 1U);
    EXPECT_EQ(shownBalance(), server.balance());
}

}  // namespace
}  // namespace vorpa
