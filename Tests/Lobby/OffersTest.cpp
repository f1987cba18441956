/*
 * Checks the lobby's two timed offers: that a bought one loses its button and stays away when the
 * lobby is entered again, and that each countdown sits below its own button.
 */
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

using Offers = LobbyTest;

TEST_F(Offers, AnOfferThatWasBoughtStaysAwayAfterAVisitToARoom) {
    for (const auto& [member, button, bought] : {
             std::tuple{"first_purchase", "_firstPurchaseButton", events::kPurchasedFirst},
             std::tuple{"amazing_deal", "_amazingDealButton", events::kAmazingDeal},
         }) {
        visitWith({{member, "3600"}});
        journeys::dismissPopups(pilot);
        ASSERT_TRUE(pilot.find(button)) << member;
        dispatch(bought);
        // The button has to go at once on the purchase event, still in the same visit; the check
        // after the room covers the lobby entered anew.
        EXPECT_FALSE(pilot.find(button)) << member;

        journeys::tapTile(pilot, SlotKind::Classic);
        expectRoomOf(SlotKind::Classic);
        pilot.tap("exit");
        journeys::waitForLobby(pilot);
        journeys::dismissPopups(pilot);
        EXPECT_FALSE(pilot.find(button)) << member << " came back";
    }
}

TEST_F(Offers, AnOffersCountdownSitsUnderItsButton) {
    visitWith({{"first_purchase", "3600"}, {"amazing_deal", "3600"}});
    journeys::dismissPopups(pilot);
    shot("offers");
    for (const auto& [button, countdown] :
         {std::pair{"_firstPurchaseButton", "_firstPurchaseLyt"}, std::pair{"_amazingDealButton", "_amazingDealLyt"}}) {
        const Vec2 buttonCenter = screen::centerOf(pilot.waitFor<Node>(button));
        const Vec2 countdownCenter = screen::centerOf(pilot.waitFor<Node>(countdown));
        EXPECT_NEAR(countdownCenter.x, buttonCenter.x, 1) << countdown;
        // Heights grow upwards, so a smaller y means lower on the screen.
        EXPECT_LT(countdownCenter.y, buttonCenter.y) << countdown;
    }
}

}  // namespace
}  // namespace vorpa
