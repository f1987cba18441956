#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/Silence.h"

namespace vorpa {

/// The paths of the sounds under way, the oldest first.
inline std::vector<std::string> soundsUnderWay() {
    std::vector<std::string> paths;
    for (const Audio::Playback& playback : audio().playbacks())
        paths.push_back(playback.path);
    return paths;
}

/// Whether the sound of that path is under way.
inline bool isUnderWay(std::string_view path) {
    const std::vector<std::string> paths = soundsUnderWay();
    return std::ranges::find(paths, path) != paths.end();
}

/// The engine with "short.mp3" (0.48 s), "other.mp3" (the same) and "long.mp3" (12 s) among its files.
class SoundTest : public EngineTest {
protected:
    SoundTest() {
        packaged.write("short.mp3", silence(20));
        packaged.write("other.mp3", silence(20));
        packaged.write("long.mp3", silence(500));
    }

    static std::string silence(int frames) { return silentMp3(frames); }
};

}  // namespace vorpa
