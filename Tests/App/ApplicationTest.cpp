/*
 * Checks how the game reacts to calls from its host: the app version, pushes, a device token, and
 * pause and resume. The tests call the entry functions directly, then step the game before they
 * look at the effect.
 */
#include <thread>

#include "Classes/App/HostEntries.h"
#include "Classes/Core/Events.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Core/PushGiftScreen.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/BasePopup.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Tests/Support/StageTest.h"

namespace vorpa {
namespace {

class Launch : public StageTest {
protected:
    struct GiftScreen : Layer, PushGiftScreen {};

    void push(const std::string& message) {
        // Enters from a thread of its own and joins it, so the call is over before the steps that
        // let the game react.
        std::thread{[&] { entry::showGCMPopup("1", "2", message); }}.join();
        pilot.step(2);
    }
};

TEST_F(Launch, TheVersionComesFromTheHostIfItHasOne) {
    EXPECT_EQ(GameInfo::getInstance().appVersion, DesktopHost::version());
    pilot.restartGame([] { hostBridge().withdraw(host::kGetAppVersion.name); });
    EXPECT_EQ(GameInfo::getInstance().appVersion, "");
}

TEST_F(Launch, APushOpensItsGiftOnlyWhereGiftsAreShownEvenAfterAWipe) {
    // A message box stands in for the gift's own popup, which would go on to claim it.
    const TempFolder standIn;
    // The small layout goes under the gift popup's name; the search paths added below still lead
    // to the installed resources.
    standIn.write("res/Popup/free_chip_collect.lytb", *files().read("res/Popup/mini.lytb"));
    pilot.restartGame([&] {
        files() = Files{standIn.path(), pilot.dataFolder()};
        files().addSearchPath(installedShareFolder());
        files().addSearchPath(installedShareFolder() / "res");
    });
    clearStage();
    removeAllListeners();

    push("25");
    EXPECT_EQ(GameInfo::get("pushID"), "25");
    put<GiftScreen>();
    // Text without a leading number is stored as 0 and opens nothing, even with a gift screen
    // present; "7 chips" below gives 7.
    push("gift");
    EXPECT_EQ(GameInfo::get("pushID"), "0");
    EXPECT_FALSE(pilot.find<BasePopup>());

    push("7 chips");
    EXPECT_EQ(GameInfo::get("pushID"), "7");
    EXPECT_TRUE(pilot.waitFor<BasePopup>().showDim);
}

TEST_F(Launch, ATokenIsAnnouncedAndThenStored) {
    std::string heard;
    scene().listen(events::kReceivedGcmToken, [&](const std::string& token) {
        heard = token;
        // Checked inside the listener, since after the step the token is stored and the order
        // could no longer be seen.
        EXPECT_NE(keyValueStore().getString("device_token"), token);
    });
    entry::receivedGCMToken("token-9");
    pilot.step();
    EXPECT_EQ(heard, "token-9");
    EXPECT_EQ(keyValueStore().getString("device_token"), "token-9");
}

TEST_F(Launch, APauseHoldsTheGameAndItsMusic) {
    ZvAudioEngine& sound = ZvAudioEngine::getInstance();
    sound.playBackgroundMusic(sounds::kLobbyMusic);
    bool fired = false;
    scene().after(0.1, [&] { fired = true; });

    entry::onGamePause();
    pilot.wait(1);
    // Both must be false: the timer was due after 0.1 seconds, well within the second waited.
    EXPECT_FALSE(fired || sound.isAnyBgmPlaying());
    entry::onGameResume();
    pilot.wait(0.1);
    EXPECT_TRUE(fired && sound.isAnyBgmPlaying());
}

}  // namespace
}  // namespace vorpa
