#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"

namespace vorpa {

/// The sound device. It streams one long sound at a time and mixes the others from a bounded cache of decoded ones.
class Speaker {
public:
    /// Null when there is no device.
    static std::unique_ptr<Speaker> open();
    ~Speaker();

    /// False when the file cannot be decoded.
    bool play(const Audio::Playback& playback, float seconds);
    /// Applies the playback's volume and pause.
    void update(const Audio::Playback& playback);
    void stop(int id);
    /// The game has done with the sound. The device runs a little behind, so a short one is left to end by itself.
    void release(int id);

    void preload(const std::string& path, float seconds);
    void unload(const std::string& path);

private:
    struct Clip;
    struct Stream;

    Speaker();

    bool stream(const Audio::Playback& playback);
    bool mix(const Audio::Playback& playback, float seconds);
    /// The sound decoded whole, which its length, given by its frames, bounds.
    Clip* clip(const std::string& path, float seconds);
    void trimCache();
    int channelOf(int id) const;
    bool isStreamed(int id) const;

    std::list<Stream> _streams;  // only the last is heard
    std::list<Clip> _clips;      // the latest used first
    std::vector<int> _idByChannel;
};

}  // namespace vorpa
