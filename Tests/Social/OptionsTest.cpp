/*
 * Works the options popup in the running game through the pilot and compares its switches with the
 * state behind them: the audio engine's mutes, the calls to the host, the saved settings and the
 * server's requests. Every test logs in first, as a guest or socially, and then opens the options
 * from the lobby. What has to outlast the popup is checked after a restart or a second login.
 */
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Lobby/LikeUsPopup.h"
#include "Classes/Lobby/LoginScene.h"
#include "Classes/Social/Options.h"
#include "Classes/Widgets/MiniPopup.h"
#include "Tests/Social/SocialTest.h"

namespace vorpa {
namespace {

class OptionsTest : public SocialTest {
protected:
    // The stamp card that the lobby opens on its own would cover the top bar.
    OptionsTest() { GameInfo::getInstance().dailyStampShown = true; }

    Options& openOptions() {
        pilot.tap("options");
        pilot.wait(0.5);
        return pilot.waitFor<Options>();
    }
};

TEST_F(OptionsTest, SwitchedOffStaysOffAfterARestart) {
    logInAsGuest();
    openOptions();
    shot("options");
    // The check before the tap matters: a button that was never lit would pass the second check
    // without having reacted.
    for (const char* button : {"_musicButton", "_soundButton", "_pushButton"}) {
        EXPECT_TRUE(isLit(button)) << button;
        pilot.tap(button);
        EXPECT_FALSE(isLit(button)) << button;
    }
    EXPECT_TRUE(isLit("_facebookButton")) << "a guest may log in";
    EXPECT_TRUE(ZvAudioEngine::getInstance().isMuteBG());
    EXPECT_TRUE(ZvAudioEngine::getInstance().isMuteEffect());
    // The host takes its arguments as strings, so the state arrives as the text "false".
    EXPECT_EQ(pilot.hostCalls("setPushState").back(), std::vector<std::string>{"false"});

    pilot.restartGame();
    logInAsGuest();
    // The mutes are checked before the options open, so the saved settings must already be in
    // force without the popup's help.
    EXPECT_TRUE(ZvAudioEngine::getInstance().isMuteBG());
    EXPECT_TRUE(ZvAudioEngine::getInstance().isMuteEffect());
    openOptions();
    for (const char* button : {"_musicButton", "_soundButton", "_pushButton"}) {
        EXPECT_FALSE(isLit(button)) << button;
    }
    // Switching one of the three back on gives the saved text a mix of values. The dump is
    // compared as a whole, so key order and spacing count too.
    pilot.tap("_soundButton");
    EXPECT_FALSE(ZvAudioEngine::getInstance().isMuteEffect());
    EXPECT_EQ(GameInfo::getJSON(Options::kOptionsKey).dump(), R"({"effect":true,"music":false,"push":false})");
}

TEST_F(OptionsTest, APlayerLogsOutAndInAgainAndKeepsTheChips) {
    logInSocially();
    const std::string id = GameInfo::getFBKey();
    server.setBalance(1'234'000);
    journeys::revisitLobby(pilot);
    openOptions();
    shot("options-social");
    // Unlit means logged in. The same button asks a social player about logging out but takes a
    // guest straight to the login.
    EXPECT_FALSE(isLit("_facebookButton"));
    pilot.tap("_facebookButton");
    EXPECT_TRUE(pilot.sees("Are you sure you want to log out"));
    pilot.wait(0.5);
    shot("log-out-question");
    pilot.tap("yes");
    pilot.waitFor<LoginScene>();
    EXPECT_TRUE(GameInfo::isLocal());
    EXPECT_FALSE(pilot.socialNetwork().isLoggedIn());

    journeys::logInSocially(pilot);
    // An equal key shows that the second login found the same account and did not create another.
    EXPECT_EQ(GameInfo::getFBKey(), id);
    EXPECT_EQ(shownBalance(), 1'234'000);

    openOptions();
    pilot.tap("_rateButton");
    EXPECT_TRUE(pilot.waitFor<LikeUsPopup>().isOnStage());
}

TEST_F(OptionsTest, TheOptionsStayOpenAndInSightBeneathTheLikeUsPopup) {
    logInAsGuest();
    openOptions();
    // Taken before the next popup opens, so the later check is about this very object and not
    // about options opened afresh.
    const Options& options = pilot.waitFor<Options>();
    pilot.tap("_rateButton");
    LikeUsPopup& likeUs = pilot.waitFor<LikeUsPopup>();
    pilot.wait(0.5);
    shot("like_us-over-options");
    EXPECT_TRUE(options.isVisible() && options.isOnStage());
    EXPECT_THROW(pilot.tap("_rateButton"), std::exception) << "the options beneath are covered";
    Node* close = likeUs.findChild("close");
    ASSERT_NE(close, nullptr);
    // Both popups have a node named "close", so a single match means that the one beneath is
    // hidden.
    EXPECT_EQ(pilot.findAll("close"), std::vector<Node*>{close}) << "one close button shows, the top one's";
    pilot.tap(*close);
    pilot.waitUntilGone<LikeUsPopup>();
    EXPECT_TRUE(pilot.waitFor<Options>().isVisible());
    pilot.waitFor<Node>("close");  // the options have their own again
}

TEST_F(OptionsTest, AGuestGoesToTheLoginAtOnceAndBringsTheChipsAlong) {
    logInAsGuest();
    server.setBalance(2'500'000);
    openOptions();
    pilot.tap("_facebookButton");
    pilot.waitFor<LoginScene>();
    journeys::logInSocially(pilot);
    EXPECT_FALSE(GameInfo::isLocal());
    EXPECT_EQ(shownBalance(), 2'500'000);
}

TEST_F(OptionsTest, OnlyTheRestoreSaysThatPurchasesWereRestored) {
    logInAsGuest();
    openOptions();
    pilot.tap("_restoreButton");
    pilot.waitToSee("Your In-App Purchase products have been restored.");
    pilot.wait(0.5);
    shot("restore-message");
    EXPECT_TRUE(pilot.find<MiniPopup>()->isDimShown()) << "a message over a popup dims it";
    EXPECT_FALSE(Indicator::isShown());
    EXPECT_EQ(server.requests("purchase", "restore").size(), 1U);
    pilot.wait(2.5);
    // Together with the half second above, this is three seconds after the message was first seen.
    EXPECT_FALSE(pilot.sees("restored")) << "the message goes by itself";

    // A login that ends while the options listen logs the player in on the server too.
    socialPlugin().login();
    // No button is tapped for this login; the options are simply still open when it ends.
    pilot.wait(2);
    EXPECT_EQ(GameInfo::getFBKey(), pilot.socialNetwork().profile().id);
    EXPECT_EQ(server.requests("login").back().parameters.at("user_name"), pilot.socialNetwork().profile().name);
    EXPECT_FALSE(pilot.sees("restored"));
}

}  // namespace
}  // namespace vorpa
