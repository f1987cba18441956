#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Base/Subscription.h"

namespace vorpa {

class Speaker;

/// Plays MP3 files, each playing known by an id. A sound ends when its length has passed in game steps, so the game
/// behaves the same with and without a sound device. For the main thread only.
class Audio {
public:
    static constexpr int kInvalidId = -1;
    static constexpr float kTimeUnknown = -1;

    using FinishCallback = std::function<void(int id, const std::string& path)>;

    /// A sound that has started and has neither ended nor been stopped.
    struct Playback {
        int id;
        std::string path;
        bool loop;
        float volume;
        bool paused = false;
    };

    Audio();
    ~Audio();

    /// Makes the sounds that start from now on audible. Without a device it returns false and all stays silent.
    bool openDevice();

    /// Returns kInvalidId, with a warning, for a missing or damaged file. Volumes are kept within 0 to 1.
    int play(const std::string& path, bool loop = false, float volume = 1);
    void stop(int id);
    void pause(int id);
    void resume(int id);
    void setVolume(int id, float volume);
    /// Calls back when the sound ends by itself, but not when it is stopped.
    Subscription onFinish(int id, FinishCallback callback);

    bool isPlaying(int id) const;
    /// In the order in which they started.
    std::vector<Playback> playbacks() const;
    /// In seconds, or kTimeUnknown, with a warning, for a missing or damaged file.
    float duration(const std::string& path);

    void preload(const std::string& path);
    /// Learns the durations of these files before their first play, reading them side by side on the processor's
    /// cores, so that a sound does not wait for its file as it starts. A file that cannot be measured is left to warn
    /// when it is played.
    void learnDurations(std::span<const std::string> paths);
    /// Stops the file's sounds and forgets what was read from it.
    void unload(const std::string& path);
    void unloadAll();

private:
    struct Voice {
        Playback playback;
        int stepsLeft;
        FinishCallback onFinish;
        Interest interest;
    };

    void step();
    void finish(int id);
    void setPaused(int id, bool paused);

    std::map<int, Voice> _voices;
    std::map<std::string, float> _durations;
    std::unique_ptr<Speaker> _speaker;
    int _nextId = 0;
    Subscription _stepping;
};

Audio& audio();

}  // namespace vorpa
