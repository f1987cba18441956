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
        EXPECT_FALSE(pilot.find(button)) << member;

        journeys::tapTile(pilot, SlotKind::Classic);
        expectRoomOf(SlotKind::Classic);
        pilot.tap("exit");
        journeys::waitForLobby(pilot);
        journeys::dismissPopups(pilot);
        EXPECT_FALSE(pilot.find(button)) << member << " came back";
    }
}

}  // namespace
}  // namespace vorpa
