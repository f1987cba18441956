/*
 * Plays and measures the game's own baked sounds, which catches a path with no playable file
 * behind it or a fanfare whose length does not match its count-up.
 */
#include "Classes/Core/Sounds.h"
#include "Tests/Support/SoundTest.h"

namespace vorpa {
namespace {

using namespace sounds;

TEST_F(SoundTest, TheCommonSoundsAreBaked) {
    useBakedResources();
    for (const char* path : {kButton, kPopupOpen, kCoin, kReelStop, kLobbyMusic, kWinResult, kRedOrBlueClick,
                             kRedOrBlueTurnCard, kRedOrBlueCorrect, kRedOrBlueWrong, kRedOrBlueToken, kRedOrBlueOut}) {
        EXPECT_NE(playEffect(path), ZvAudioEngine::INVALID_AUDIO_ID) << path;
    }
}

TEST_F(SoundTest, AFanfareLastsItsCountUpAndItsLastChord) {
    useBakedResources();
    constexpr float kLastChord = 2;
    const std::pair<const char*, float> countUps[] = {{kBigWin, 8},       {kVorpaWin, 15},   {kUltraWin, 23},
                                                      {kGrandWin, 35},    {kBigWinMusic, 3}, {kVorpaWinMusic, 8},
                                                      {kGigaWinMusic, 13}};
    // For kBigWin, the count-up of 8 seconds and the chord of 2 make 10, within a thousandth of a
    // second.
    for (const auto& [path, countUp] : countUps)
        EXPECT_NEAR(audio().duration(path), countUp + kLastChord, 0.001) << path;
}

}  // namespace
}  // namespace vorpa
