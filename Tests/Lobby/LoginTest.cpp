/*
 * Drives the login screen as a guest and as a social user, and compares what the player sees with
 * the parameters that reached the practice server. Several tests set an unusual balance on the
 * server and restart the game: seeing it again shows that the same account came back, since a new
 * guest would have the starting balance. Faults are planted in the server, the social network or
 * the settings files before the tap or restart that meets them. The fixture logs nobody in, so
 * each test chooses its own way.
 */
#include "Classes/App/HostEntries.h"
#include "Classes/App/LobbyEntries.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Lobby/LoginScene.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Tests/Lobby/LobbyTest.h"

namespace vorpa {
namespace {

using testing::HasSubstr;

class Login : public GameTest {
protected:
    // The wait gives a failing login time to end. Both buttons must return, whichever was tapped,
    // or the player could not try the other way.
    void expectButtonsBack() {
        pilot.wait(3);
        EXPECT_FALSE(Indicator::isShown());
        EXPECT_TRUE(pilot.find("_fb") && pilot.find("_guest"));
    }

    // Needs at least one login request to have reached the server, as back() on an empty list is
    // undefined.
    RequestParameters lastLogin() const { return server.requests("login").back().parameters; }
};

TEST_F(Login, AGuestReachesAQuietLobbyAndIsTheSamePlayerAfterARestart) {
    pilot.wait(1);
    shot("login");
    EXPECT_EQ(pilot.text("version"), "Live v" + DesktopHost::version());
    // The token has to arrive before the tap, because it travels to the server as a parameter of
    // the login.
    entry::receivedGCMToken("token-1");

    pilot.tap("_guest");
    journeys::waitForLobby(pilot);
    shot("lobby");
    EXPECT_EQ(lastLogin().at("device_token"), "token-1");
    EXPECT_TRUE(ZvAudioEngine::getInstance().isBgmPlaying(sounds::kLobbyMusic));
    EXPECT_EQ(journeys::shownBalance(pilot), rules::kStartingBalance);
    EXPECT_FALSE(pilot.find("close")) << "no popup greets a new player";

    server.setBalance(777'000);
    pilot.restartGame();
    journeys::logIn(pilot);
    EXPECT_EQ(journeys::shownBalance(pilot), 777'000);
    // One call over two starts: the second login used the id kept from the first.
    EXPECT_EQ(pilot.hostCalls("getDevicesUUID").size(), 1U);
}

TEST_F(Login, ADamagedSettingsFileLeavesTheGuestTheirAccount) {
    journeys::logIn(pilot);
    server.setBalance(777'000);
    expectWarning("settings.json is damaged");
    // Three kinds of damage: JSON cut short, a valid object whose values have the wrong types, and
    // valid JSON that is no object. The kept files are numbered from the second on, so a later
    // damage does not overwrite an earlier one.
    const std::pair<std::string, const char*> damages[]{{R"({"uuid": "abc)", "settings.json.damaged"},
                                                        {R"({"uuid": 7, "push": "true"})", "settings.json.2.damaged"},
                                                        {"[]", "settings.json.3.damaged"}};
    for (const auto& [damage, keptAs] : damages) {
        writeFileAtomically(pilot.dataFolder() / KeyValueStore::kFileName, damage);
        pilot.restartGame();
        journeys::logIn(pilot);
        EXPECT_EQ(readFile(pilot.dataFolder() / keptAs), damage);
        EXPECT_EQ(journeys::shownBalance(pilot), 777'000) << damage;
        EXPECT_EQ(server.requests("login").back().parameters.at("local_user_key"), GameInfo::getLocalKey());
    }
    EXPECT_EQ(pilot.hostCalls("getDevicesUUID").size(), 1U) << "the device id is asked for only once";
}

TEST_F(Login, ASettingsFileLostWithItsGoodCopyIsToldBeforeANewGuestIsMade) {
    journeys::logIn(pilot);
    server.setBalance(777'000);
    const std::string damage = R"({"uuid": "abc)";
    // With the backup spoilt as well, there is nothing left to restore the guest's id from.
    for (const std::string_view file : {KeyValueStore::kFileName, KeyValueStore::kBackupName})
        writeFileAtomically(pilot.dataFolder() / file, damage);
    expectWarning("settings.json is damaged");
    pilot.restartGame();
    const std::size_t logins = server.requests("login").size();

    pilot.tap("_guest");
    pilot.waitToSee("your guest is not found");
    // A login sent too early would have this second to reach the server and raise the count.
    pilot.wait(1);
    shot("lost login");
    EXPECT_EQ(server.requests("login").size(), logins) << "no guest is made before the player has read it";
    pilot.tap("yes");
    journeys::waitForLobby(pilot);
    EXPECT_EQ(journeys::shownBalance(pilot), rules::kStartingBalance);
    EXPECT_EQ(readFile(pilot.dataFolder() / "settings.json.damaged"), damage);
}

TEST_F(Login, TheFirstStartSwitchesEverythingOnAndLaterOnesKeepTheOptions) {
    EXPECT_EQ(GameInfo::getJSON("optionInfo").dump(), R"({"effect":true,"music":true,"push":true})");
    GameInfo::setJSON("optionInfo", ServerValue::parse(R"({"effect":true,"music":false,"push":false})"), true);
    pilot.restartGame();
    EXPECT_TRUE(ZvAudioEngine::getInstance().isMuteBG());
    EXPECT_FALSE(ZvAudioEngine::getInstance().isMuteEffect());
    // Exactly one call over both starts: the first start switches push on, and the second, with
    // push stored as false, makes no call.
    EXPECT_EQ(pilot.hostCalls("setPushState"), (std::vector<std::vector<std::string>>{{"true"}}));
}

TEST_F(Login, TheButtonsComeBackWhenTheServerIsDown) {
    server.dropRequests();
    pilot.tap("_fb");
    expectButtonsBack();
    pilot.tap("yes");

    // A guest login straight after the failure must be marked as local, which it would not be if
    // the social attempt had left its state set.
    journeys::logIn(pilot);
    EXPECT_EQ(lastLogin().at("is_local"), "1") << "the failed social login leaves nothing behind";
}

TEST_F(Login, AGarbledAnswerAsksToCheckTheConnectionAndARefusalShowsOnlyItsText) {
    // None of these bodies is a JSON object: a web page, nothing at all, and an array. All must
    // end in the same message.
    for (const char* body : {"<html>Bad gateway</html>", "", "[1, 2]"}) {
        server.replaceAnswers(body, {.action = "login"});
        pilot.tap("_guest");
        pilot.waitToSee(messages::kCheckConnection);
        expectButtonsBack();
        shot("garbled login");
        pilot.tap("yes");
        pilot.waitUntilGone<MiniPopup>();
    }
    server.refuseRequests("The guest door is closed today.", 1, {.action = "login"});
    pilot.tap("_guest");
    pilot.waitToSee("The guest door is closed today.");
    EXPECT_FALSE(pilot.sees(messages::kCheckConnection));
    // Exactly one popup: the refusal's text must not come with a second, general message.
    EXPECT_EQ(pilot.findAll<MiniPopup>().size(), 1U);
}

TEST_F(Login, ANewDeviceLogsInSociallyAtOnceWithItsProfile) {
    pilot.tap("_fb");
    // This device has never had a guest, so there are no chips to move and no question to ask.
    EXPECT_FALSE(pilot.find<MiniPopup>());
    journeys::waitForLobby(pilot);

    const SocialUser& profile = pilot.socialNetwork().profile();
    EXPECT_EQ(lastLogin().at("fb_user_key"), profile.id);
    EXPECT_EQ(lastLogin().at("user_name"), profile.name);
    EXPECT_EQ(lastLogin().at("user_picture"), profile.pictureUrl);
    EXPECT_THAT(lastLogin().at("list"), HasSubstr(pilot.socialNetwork().friends().front().id));

    server.setBalance(888'000);
    pilot.restartGame();
    // After the restart this entry call leads to the lobby without a tap on the button.
    entry::isFBLoggedIn();
    journeys::waitForLobby(pilot);
    EXPECT_EQ(journeys::shownBalance(pilot), 888'000);
}

TEST_F(Login, AFormerGuestIsAskedBeforeTheChipsMoveToTheSocialAccount) {
    // Logging in as a guest first is what makes the later social tap ask.
    journeys::logIn(pilot);
    server.setBalance(123'000);
    pilot.restartGame();

    pilot.tap("_fb");
    pilot.waitToSee("will be transferred");
    pilot.tap("no");
    expectButtonsBack();
    EXPECT_FALSE(pilot.socialNetwork().isLoggedIn());

    // The profile has an id and a name but no picture, so the login must leave `user_picture` out
    // instead of sending it empty.
    pilot.socialNetwork().answerNextApiWith(R"({"id": "42", "name": "Ann Example"})");
    journeys::logInSocially(pilot);
    EXPECT_EQ(journeys::shownBalance(pilot), 123'000);
    EXPECT_EQ(lastLogin().at("list"), "null");
    EXPECT_FALSE(lastLogin().contains("user_picture"));
}

TEST_F(Login, ASocialLoginThatGoesNowhereGivesTheButtonsBack) {
    PracticeSocialNetwork& network = pilot.socialNetwork();
    network.endNextWith(PracticeSocialNetwork::Outcome::Cancel);
    pilot.tap("_fb");
    expectButtonsBack();

    network.declineFriendsPermission();
    pilot.tap("_fb");
    pilot.tap("yes");
    expectButtonsBack();
    EXPECT_EQ(network.permissionRequests(), 1) << "a declined permission is not asked for again";

    network.declineFriendsPermission(false);
    // One answer cannot be parsed and the other lacks a name; either ends the attempt.
    for (const char* profile : {"not JSON", R"({"id": "42"})"}) {
        network.answerNextApiWith(profile);
        pilot.tap("_fb");
        expectButtonsBack();
    }
    // Holds for every attempt above: the cancelled one, the declined one and both unusable
    // profiles stop before the server is asked.
    EXPECT_TRUE(server.requests("login").empty());
}

TEST_F(Login, TheBackKeyAsksOnceAndNotDuringALogin) {
    // The second press must neither stack another popup nor close the first. It runs on the login
    // screen and again in the lobby.
    const auto askAndDecline = [&] {
        pilot.pressBack();
        pilot.pressBack();
        EXPECT_EQ(pilot.findAll<MiniPopup>().size(), 1U);
        pilot.tap("no");
        pilot.waitUntilGone<MiniPopup>();
    };
    askAndDecline();

    pilot.socialNetwork().endNextWith(PracticeSocialNetwork::Outcome::Cancel);
    pilot.tap("_fb");
    // Pressed without a wait after the tap, while the login is still under way.
    pilot.pressBack();
    EXPECT_FALSE(pilot.find<MiniPopup>());

    journeys::logIn(pilot);
    askAndDecline();
    // Having declined before must not keep the question from coming again, and this time "yes"
    // ends the game.
    pilot.pressBack();
    pilot.waitToSee("Are you sure to exit the game?");
    pilot.tap("yes");
    EXPECT_TRUE(director().hasEnded());
}

}  // namespace
}  // namespace vorpa
