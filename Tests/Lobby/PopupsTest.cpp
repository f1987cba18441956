#include "Classes/Lobby/LikeUsPopup.h"
#include "Rules/LobbyRewards.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

using LobbyPopups = LobbyTest;

TEST_F(LobbyPopups, LikingThePagePaysOnceAndOpensIt) {
    visitWhenDue(server::Occasion::LikeUs);
    pilot.waitFor<LikeUsPopup>();
    pilot.wait(0.5);
    shot("like_us");
    const Chips before = journeys::shownBalance(pilot);
    pilot.tap("like");
    pilot.waitFor([&] { return !pilot.openedAddresses().empty(); }, "the page");
    EXPECT_EQ(pilot.openedAddresses().back(), GameInfo::get("facebook_page"));
    EXPECT_EQ(journeys::shownBalance(pilot), before + rules::kLikeUsReward);
    EXPECT_EQ(server.balance(), before + rules::kLikeUsReward);
}

}  // namespace
}  // namespace vorpa
