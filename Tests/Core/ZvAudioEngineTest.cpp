/*
 * Drives the engine's music and effects with small test files and reads the results from the
 * audio() layer below it, as the sounds under way and their volumes. The two groups are stopped,
 * muted and switched off separately, and the tests run both at once to show that one leaves the
 * other alone. The engine is a singleton, so the fixture merely holds a reference to it.
 */
#include "Classes/Core/ZvAudioEngine.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kInvalid = ZvAudioEngine::INVALID_AUDIO_ID;

class ZvAudioEngineTest : public SoundTest {
protected:
    static std::vector<float> volumes() {
        std::vector<float> result;
        for (const Audio::Playback& playback : audio().playbacks())
            result.push_back(playback.volume);
        return result;
    }

    ZvAudioEngine& engine = ZvAudioEngine::getInstance();
};

TEST_F(ZvAudioEngineTest, MusicThatIsPlayingGoesOnAndStopsTheRest) {
    const int id = engine.playBackgroundMusic("long.mp3");
    // The last argument leaves the music already playing alone, so two pieces run together until
    // the next call without it.
    engine.playBackgroundMusic("other.mp3", true, false);
    engine.playEffect("short.mp3");
    EXPECT_THAT(soundsUnderWay(), ElementsAre("long.mp3", "other.mp3", "short.mp3"));

    // The name matches whatever its case, so the piece keeps its id and plays on; other.mp3 is
    // stopped and the effect stays.
    EXPECT_EQ(engine.playBackgroundMusic("LONG.mp3"), id);
    EXPECT_THAT(soundsUnderWay(), ElementsAre("long.mp3", "short.mp3"));

    // Nothing new starts, yet the music is stopped all the same.
    EXPECT_EQ(engine.playBackgroundMusic(""), kInvalid);
    EXPECT_THAT(soundsUnderWay(), ElementsAre("short.mp3"));
}

TEST_F(ZvAudioEngineTest, StopsAndPausesKeepToTheirNameAndGroup) {
    engine.playBackgroundMusic("long.mp3");
    engine.playBackgroundMusic("other.mp3", true, false);
    const int effect = engine.playEffect("other.mp3");

    engine.pauseBackgroundMusic();
    EXPECT_FALSE(engine.isAnyBgmPlaying());
    EXPECT_TRUE(audio().isPlaying(effect));
    engine.resumeBgm("Long.mp3");
    EXPECT_TRUE(engine.isBgmPlaying("long.mp3"));
    EXPECT_FALSE(engine.isBgmPlaying("other.mp3"));

    engine.stopBackgroundMusic("other.mp3");
    // other.mp3 was sounding twice, as music and as an effect; the one left is the effect.
    EXPECT_THAT(soundsUnderWay(), ElementsAre("long.mp3", "other.mp3"));
    engine.stopBackgroundMusic(false);
    EXPECT_THAT(soundsUnderWay(), ElementsAre("other.mp3"));
    engine.unloadEffect("other.mp3");
    EXPECT_THAT(soundsUnderWay(), IsEmpty());
}

TEST_F(ZvAudioEngineTest, MutedMusicPlaysSilentlyThroughEveryDuck) {
    engine.setMuteBG(true);
    // Muted music runs at volume 0, unlike a muted effect, which is refused. It is therefore still
    // there to be heard when the mute is lifted.
    EXPECT_NE(engine.playBackgroundMusic("long.mp3"), kInvalid);
    engine.duckMusic(0.5f);
    EXPECT_THAT(volumes(), ElementsAre(0));
    engine.restoreMusic();
    EXPECT_THAT(volumes(), ElementsAre(0));

    engine.setMuteBG(false);
    engine.playEffect("short.mp3", 0.75f);
    engine.duckMusic(0.5f);
    EXPECT_THAT(volumes(), ElementsAre(0.5f, 0.75f));
    engine.restoreMusic();
    EXPECT_THAT(volumes(), ElementsAre(1, 0.75f));
}

TEST_F(ZvAudioEngineTest, ASetVolumeIsClampedAndOverridesTheMuteFlag) {
    engine.playBackgroundMusic("long.mp3");
    engine.setMuteBG(true);
    // Setting a volume after muting makes the music audible again, and 1.5 is held at 1.
    engine.setBackgroundMusicVolume(1.5f);
    engine.setEffectVolume(-0.2f);
    EXPECT_THAT(volumes(), ElementsAre(1));
    EXPECT_EQ(engine.getBackgroundMusicVolume(), 1);
    EXPECT_EQ(engine.getEffectVolume(), 0);
}

TEST_F(ZvAudioEngineTest, MutedEffectsAndGroupsSwitchedOffAreNotPlayed) {
    engine.playBackgroundMusic("long.mp3");
    engine.playEffect("short.mp3");
    engine.setMuteEffect(true);
    EXPECT_EQ(engine.playEffect("short.mp3"), kInvalid);

    engine.setMuteEffect(false);
    engine.setBgmOn(false);
    engine.setEffectOn(false);
    EXPECT_EQ(engine.playBackgroundMusic("long.mp3"), kInvalid);
    EXPECT_EQ(engine.playEffect("short.mp3"), kInvalid);
    // Switching a group off also stops what it was playing.
    EXPECT_THAT(soundsUnderWay(), IsEmpty());
}

TEST_F(ZvAudioEngineTest, OnlyASoundThatEndsByItselfCallsBackAndMayBePlayedAgainFromThere) {
    int calls = 0;
    const auto playAgain = [&](int, const std::string& path) {
        ++calls;
        engine.playBackgroundMusic(path);
    };
    engine.stopEffect(engine.playEffect("other.mp3", 1, false, playAgain));
    // playAgain starts the piece without a callback, so calls stays at 1. short.mp3 lasts under
    // half a second, so hearing it after 2 seconds shows that the replay loops.
    const int first = engine.playBackgroundMusic("short.mp3", false, true, 1, playAgain);

    wait(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine.isBgmPlaying(first));
    EXPECT_THAT(soundsUnderWay(), ElementsAre("short.mp3"));
}

TEST_F(ZvAudioEngineTest, TellsOfEachSoundThatStartsUntilTheSubscriptionEnds) {
    std::vector<std::string> started;
    Subscription plays = engine.onPlay([&](int id, std::string_view path, bool isMusic) {
        // The subscriber is told once the sound is running, so its id can already be used in the
        // callback.
        EXPECT_TRUE(audio().isPlaying(id)) << path;
        started.push_back(std::string(path) + (isMusic ? " music" : ""));
    });
    engine.playBackgroundMusic("long.mp3");
    engine.playBackgroundMusic("long.mp3");
    engine.playEffect("short.mp3");
    engine.stopAllEffects();
    engine.setMuteEffect(true);
    engine.playEffect("short.mp3");
    plays.cancel();
    engine.playBackgroundMusic("other.mp3");
    // Music that plays on is not started again, a muted effect is not played, and one stopped at once still started.
    EXPECT_THAT(started, ElementsAre("long.mp3 music", "short.mp3"));
}

}  // namespace
}  // namespace vorpa
