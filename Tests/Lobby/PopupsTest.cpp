/*
 * Drives the popups that the lobby opens by itself: the rewards for opening a page and the pet's
 * reward. Each test first makes a popup due, through the server's occasion or a flag in GameInfo,
 * then enters the lobby and plays it through the pilot. What is checked is that a reward is
 * claimed and paid once, and that a popup neither opens under a finger nor returns within a visit.
 */
#include "Classes/Bonuses/SmallRewards.h"
#include "Classes/Lobby/LikeUsPopup.h"
#include "Classes/Widgets/Navigation.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Classes/Widgets/PageRewardPopup.h"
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
    // The balance is read before the tap, since both the shown figure and the server's must end
    // exactly one reward above it.
    const Chips before = journeys::shownBalance(pilot);
    pilot.tap("like");
    pilot.waitFor([&] { return !pilot.openedAddresses().empty(); }, "the page");
    EXPECT_EQ(pilot.openedAddresses().back(), GameInfo::get("facebook_page"));
    EXPECT_EQ(journeys::shownBalance(pilot), before + rules::kLikeUsReward);
    EXPECT_EQ(server.balance(), before + rules::kLikeUsReward);
}

TEST_F(LobbyPopups, APageRewardThatWasCollectedIsNotOfferedAgain) {
    struct Offer {
        server::Occasion occasion;
        const char* button;
        const char* kind;
        std::string_view layout;
    };
    for (const auto& [occasion, button, kind, layout] :
         {Offer{server::Occasion::Review, "rate", "review", layouts::kRateUs},
          Offer{server::Occasion::LikeUs, "like", "like_us", "res/Popup/like_us.lytb"}}) {
        visitWhenDue(occasion);
        pilot.waitFor<PageRewardPopup>();
        pilot.wait(0.5);
        // The list of opened pages keeps growing through the loop, so each round counts from what
        // it finds: one more after the claim, two more after the second tap.
        const std::size_t pages = pilot.openedAddresses().size();
        pilot.tap(button);
        pilot.waitFor([&] { return pilot.openedAddresses().size() == pages + 1; }, "the page");
        expectBalancesAreTheServers();

        rebuildLobby();
        pilot.wait(2);
        EXPECT_FALSE(pilot.find<PageRewardPopup>()) << kind << " is offered again on the way back from a room";
        EXPECT_EQ(server.requests("receive", kind).size(), 1U) << kind;

        // Opened by hand, it shows no chips, and its button goes straight to the page.
        openPopup(layout, {.showDim = true});
        pilot.waitFor<PageRewardPopup>();
        pilot.wait(0.5);
        shot(fmt::format("{}-after-collecting", kind));
        EXPECT_FALSE(pilot.find("_chipSprite")) << kind;
        pilot.tap(button);
        pilot.waitFor([&] { return pilot.openedAddresses().size() == pages + 2; }, "the page again");
        EXPECT_EQ(server.requests("receive", kind).size(), 1U) << kind;
    }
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
    // With the flag still up the popup is still due, so its absence below comes from having been
    // shown in this visit and not from an answered claim.
    ASSERT_EQ(GameInfo::geti("pet_reward"), 1);

    dispatch(events::kShowPopupList);
    pilot.wait(1);
    EXPECT_EQ(pilot.find<PetReward>(), nullptr) << "the same popup came twice in one visit";
    server.releaseAnswers();
}

}  // namespace
}  // namespace vorpa
