/*
 * Checks the audio layer itself, with files of silence whose frames last 24 milliseconds each. The
 * parameterised tests run once with a device and once without, so that lengths, callbacks and
 * refusals are shown to hold in both cases. Tests overwrite the packaged files to tell a value
 * that was remembered from one that is read again.
 */
#include <cstdlib>

#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Runs with a device that discards its sound, and with a driver that does not exist.
class AudioTest : public SoundTest, public testing::WithParamInterface<bool> {
protected:
    AudioTest() {
        // The driver is looked up in the environment when the device opens, so it has to be set
        // first; the 1 overwrites a value already there.
        setenv("SDL_AUDIODRIVER", GetParam() ? "dummy" : "none", 1);
        EXPECT_EQ(audio().openDevice(), GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Device, AudioTest, testing::Bool());

TEST_P(AudioTest, ASoundEndsAfterItsLengthNotCountingPauses) {
    for (const std::string path : {"short.mp3", "long.mp3"}) {
        std::vector<std::pair<int, std::string>> ended;
        const int id = audio().play(path);
        const auto finish = audio().onFinish(id, [&](int i, const std::string& p) { ended.emplace_back(i, p); });
        wait(audio().duration(path) - 0.1);
        // A tenth of a second is left at the pause, and the paused second must not use it up: 0.05
        // after resuming the sound still plays, and 0.1 more passes the end.
        audio().pause(id);
        wait(1);
        EXPECT_FALSE(audio().isPlaying(id));
        audio().resume(id);
        wait(0.05);
        EXPECT_TRUE(audio().isPlaying(id));

        wait(0.1);
        EXPECT_THAT(ended, ElementsAre(std::pair(id, path)));
        EXPECT_THAT(soundsUnderWay(), IsEmpty());
    }
}

TEST_P(AudioTest, NoCallbackForALoopAStoppedSoundOrADroppedSubscription) {
    const auto unwanted = [](int, const std::string& path) { ADD_FAILURE() << path; };
    const int stopper = audio().play("short.mp3");
    const int stopped = audio().play("short.mp3");
    // Both sounds have the same length and end together. The first callback stops the second sound
    // before its end is reported, so unwanted must not run.
    const auto first = audio().onFinish(stopper, [&](int, const std::string&) { audio().stop(stopped); });
    const auto second = audio().onFinish(stopped, unwanted);
    const auto looped = audio().onFinish(audio().play("other.mp3", true), unwanted);
    audio().onFinish(audio().play("short.mp3"), unwanted).cancel();

    wait(2);
    EXPECT_THAT(soundsUnderWay(), ElementsAre("other.mp3"));
}

TEST_P(AudioTest, UnloadingStopsAFileAndReadsItAfresh) {
    audio().preload("short.mp3");
    for (const char* path : {"long.mp3", "long.mp3", "other.mp3"})
        audio().play(path, true);
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(audio().play("short.mp3"), Audio::kInvalidId);

    audio().unload("short.mp3");
    audio().unload("long.mp3");
    EXPECT_THAT(soundsUnderWay(), ElementsAre("other.mp3"));
    // 50 frames of 24 milliseconds are 1.2 seconds, so the old file's 0.48 would show that a copy
    // was kept.
    packaged.write("short.mp3", silence(50));
    EXPECT_FLOAT_EQ(audio().duration("short.mp3"), 1.2f);

    audio().unloadAll();
    EXPECT_THAT(soundsUnderWay(), IsEmpty());
}

TEST_P(AudioTest, LearnedDurationsAreNotReadAgainAndAMissingFileStillWarnsWhenPlayed) {
    // A repeated path and a missing one are both accepted here; the warning comes with play().
    const std::string paths[]{"short.mp3", "long.mp3", "short.mp3", "absent.mp3"};
    audio().learnDurations(paths);
    packaged.write("short.mp3", silence(50));
    packaged.write("long.mp3", silence(50));
    EXPECT_FLOAT_EQ(audio().duration("short.mp3"), 0.48f);
    EXPECT_FLOAT_EQ(audio().duration("long.mp3"), 12);

    expectWarning("absent.mp3");
    EXPECT_EQ(audio().play("absent.mp3"), Audio::kInvalidId);
}

TEST_P(AudioTest, SilencedMusicOutlastsAFanfare) {
    const int music = audio().play("long.mp3", true, 0);
    audio().play("long.mp3");
    // long.mp3 lasts 12 seconds, so after 13 the single run is over and the one left is the silent
    // loop.
    wait(13);
    EXPECT_THAT(soundsUnderWay(), ElementsAre("long.mp3"));
    EXPECT_TRUE(audio().isPlaying(music));
}

TEST_P(AudioTest, AMissingOrDamagedFileIsRefusedByName) {
    packaged.write("empty.mp3", "");
    packaged.write("text.mp3", "This is no sound.");
    packaged.write("cut.mp3", silence(1).substr(0, 100));
    packaged.write("endless-tag.mp3", "ID3\x03\x01\x01\x7f\x7f\x7f\x7f" + silence(3));
    // Two minutes of frames behind a few bytes that are none, which a decoder looks past: the frames before them
    // alone would make it a short sound, decoded whole.
    packaged.write("hidden.mp3", silence(2) + std::string(4096, 'x') + silence(5000));
    packaged.write("huge.mp3", silence(11'000));
    for (const char* path :
         {"absent.mp3", "empty.mp3", "text.mp3", "cut.mp3", "endless-tag.mp3", "hidden.mp3", "huge.mp3"}) {
        expectWarning(path);
        EXPECT_EQ(audio().play(path), Audio::kInvalidId) << path;
    }
    EXPECT_THAT(soundsUnderWay(), IsEmpty());
}

TEST_P(AudioTest, ASoundBesideTheStreamedOneIsDecodedWholeOnlyUpToTwoMinutes) {
    // 2,500 frames last 60 seconds and 5,100 last 122.4, just past the two minutes. With long.mp3
    // holding the stream, longer.mp3 would have to be decoded whole and is refused; without a
    // device it is accepted.
    packaged.write("minute.mp3", silence(2500));
    packaged.write("longer.mp3", silence(5100));
    audio().play("long.mp3", true);
    EXPECT_NE(audio().play("minute.mp3"), Audio::kInvalidId);
    if (GetParam()) expectWarning("\"longer.mp3\" cannot be decoded");
    EXPECT_EQ(audio().play("longer.mp3") != Audio::kInvalidId, !GetParam());
}

TEST_F(SoundTest, TitleTagsDoNotCountTowardsTheLength) {
    // The length of 10 keeps the zero bytes in the header, whose size field gives 1 * 128 + 2 =
    // 130, the run of x that follows. TAG and 125 blanks form the 128 bytes at the end, so the 50
    // frames between are what counts.
    const std::string header("ID3\x03\0\0\0\0\x01\x02", 10);
    packaged.write("tagged.mp3", header + std::string(130, 'x') + silence(50) + "TAG" + std::string(125, ' '));
    EXPECT_FLOAT_EQ(audio().duration("tagged.mp3"), 1.2f);
}

}  // namespace
}  // namespace vorpa
