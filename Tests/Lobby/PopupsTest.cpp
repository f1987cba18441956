#include "Classes/Bonuses/SmallRewards.h"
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

TEST_F(LobbyPopups, APopupWaitsForTheFingerToLiftAndComesOnceAVisit) {
    GameInfo::set("pet_reward", 1);
    server.holdAnswers();  // the claim stays unanswered, so the flag stays up
    director().replaceScene(LobbyScene::createScene());
    pilot.step();
    pilot.waitFor<LobbyScene>();
    const Vec2 finger{20, 100};
    director().touchBegan(finger);
    pilot.wait(1);
    EXPECT_EQ(pilot.find<PetReward>(), nullptr) << "the popup opened under a finger that was down";
    director().touchEnded(finger);
    pilot.waitFor<PetReward>().close();  // before its claim is answered, as a player in a hurry would
    pilot.waitUntilGone<PetReward>();
    ASSERT_EQ(GameInfo::geti("pet_reward"), 1);

    dispatch(events::kShowPopupList);
    pilot.wait(1);
    EXPECT_EQ(pilot.find<PetReward>(), nullptr) << "the same popup came twice in one visit";
    server.releaseAnswers();
}

}  // namespace
}  // namespace vorpa
