/*
 * Makes playbacks audible through SDL_mixer in one of two ways. The mixer plays a single music
 * stream, which a long sound takes if it can; other sounds are decoded whole into a cache and
 * played on channels. Later calls find a sound again by its id, at the back of the streams or in
 * the table of channels. When the heard stream is released, the one before it starts anew.
 */
#include "Engine/Audio/Speaker.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"

namespace vorpa {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kChannels = 32;
constexpr int kNoChannel = -1;
constexpr int kForever = -1;
constexpr float kShortestStreamSeconds = 6;
constexpr std::size_t kCacheBytes = 16 << 20;
/// The longest sound decoded whole, as one is when another streams: the game's longest last under 40 s, and two
/// minutes come to 21 MB.
constexpr float kLongestClipSeconds = 120;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The reader does not copy, so the bytes must outlive whatever reads from it.
SDL_RWops* reader(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

struct Speaker::Clip {
    std::string path;
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk;

    bool isSounding() const {
        for (int channel = 0; channel < kChannels; ++channel) {
            // Both tests are needed: a channel still names its last chunk after that has ended. A
            // paused channel counts as playing.
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk.get()) return true;
        }
        return false;
    }
};

struct Speaker::Stream {
    Audio::Playback playback;
    // The music reads from these bytes as it plays, so they are declared before it and destroyed
    // after it.
    std::string file;
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};

    bool start() const {
        Mix_VolumeMusic(mixerVolume(playback.volume));
        // Music counts plays where channels count repeats: 1 here and 0 in mix() both mean once.
        if (!music || Mix_PlayMusic(music.get(), playback.loop ? kForever : 1) != 0) return false;
        // Must follow the start, since starting music clears an earlier pause.
        if (playback.paused) Mix_PauseMusic();
        return true;
    }

    /// Nobody misses a silent loop, so it can stand aside for a fanfare, which would take long to decode whole.
    bool canStandAside() const { return playback.loop && playback.volume == 0; }
};

std::unique_ptr<Speaker> Speaker::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Mix_Init(MIX_INIT_MP3);
        // The device may not choose another rate: every sound would then be resampled as it is decoded.
        if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0) {
            // The constructor is private, out of reach of std::make_unique.
            return std::unique_ptr<Speaker>(new Speaker);
        }
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    logging::trace("No sound device: {}", SDL_GetError());
    return nullptr;
}

Speaker::Speaker() : _idByChannel(kChannels, Audio::kInvalidId) {
    Mix_AllocateChannels(kChannels);
}

Speaker::~Speaker() {
    // Music and chunks must be freed while the mixer is open; left to the members' own
    // destruction, they would go after it has closed.
    _streams.clear();
    _clips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Speaker::play(const Audio::Playback& playback, float seconds) {
    // An 8 s fanfare thus streams over a muted loop but is mixed over an audible one; a sound
    // under 6 s is always mixed.
    const bool canStream = _streams.empty() || (!playback.loop && _streams.back().canStandAside());
    return canStream && seconds >= kShortestStreamSeconds ? stream(playback) : mix(playback, seconds);
}

bool Speaker::stream(const Audio::Playback& playback) {
    Stream& added = _streams.emplace_back(Stream{playback, files().read(playback.path).value_or("")});
    // The reader is made only now that the bytes lie in their list node, which does not move.
    added.music.reset(Mix_LoadMUSType_RW(reader(added.file), MUS_MP3, SDL_TRUE));
    if (added.start()) return true;
    // Also restarts the silent loop that had stood aside for this one.
    release(playback.id);
    return false;
}

bool Speaker::mix(const Audio::Playback& playback, float seconds) {
    // Decoded before a channel is sought, so that a damaged file is reported even when all
    // channels are busy.
    const Clip* decoded = clip(playback.path, seconds);
    if (!decoded) return false;
    const int channel = Mix_GroupAvailable(-1);
    if (channel == kNoChannel) return true;  // one more sound would not be heard among so many
    _idByChannel[channel] = playback.id;
    // A channel keeps the volume of its previous sound, so it is set for each new one.
    Mix_Volume(channel, mixerVolume(playback.volume));
    Mix_PlayChannel(channel, decoded->chunk.get(), playback.loop ? kForever : 0);
    return true;
}

void Speaker::update(const Audio::Playback& playback) {
    for (Stream& each : _streams) {
        // Stored for a stream that is not heard too, so that it starts with the right volume and
        // pause when its turn comes.
        if (each.playback.id == playback.id) each.playback = playback;
    }
    if (isStreamed(playback.id)) {
        Mix_VolumeMusic(mixerVolume(playback.volume));
        playback.paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    } else if (const int channel = channelOf(playback.id); channel != kNoChannel) {
        Mix_Volume(channel, mixerVolume(playback.volume));
        playback.paused ? Mix_Pause(channel) : Mix_Resume(channel);
    }
}

void Speaker::stop(int id) {
    if (const int channel = channelOf(id); channel != kNoChannel) Mix_HaltChannel(channel);
    release(id);
}

void Speaker::release(int id) {
    // Asked before the removal, after which the last stream is another one.
    const bool wasHeard = isStreamed(id);
    _streams.remove_if([id](const Stream& each) { return each.playback.id == id; });
    if (wasHeard && !_streams.empty()) _streams.back().start();
}

void Speaker::preload(const std::string& path, float seconds) {
    // Longer sounds usually stream, and streams do not use the cache.
    if (seconds < kShortestStreamSeconds) clip(path, seconds);
}

void Speaker::unload(const std::string& path) {
    _clips.remove_if([&](const Clip& cached) { return cached.path == path; });
}

Speaker::Clip* Speaker::clip(const std::string& path, float seconds) {
    if (const auto cached = std::ranges::find(_clips, path, &Clip::path); cached != _clips.end()) {
        // Splicing moves the node itself, so pointers to the clip stay valid.
        _clips.splice(_clips.begin(), _clips, cached);
        return &_clips.front();
    }
    if (seconds > kLongestClipSeconds) return nullptr;
    const std::string file = files().read(path).value_or("");
    Mix_Chunk* chunk = Mix_LoadWAV_RW(reader(file), SDL_TRUE);
    if (!chunk) return nullptr;
    // Trimmed before the new clip goes in, so that it cannot be dropped itself; the cache may
    // exceed its bound by that clip.
    trimCache();
    _clips.push_front({path, {chunk, Mix_FreeChunk}});
    return &_clips.front();
}

void Speaker::trimCache() {
    std::size_t bytes = 0;
    _clips.remove_if([&](const Clip& cached) {
        // Dropped clips count too, so past the bound all older ones go unless sounding: of 10, 8
        // and 1 MB the sums are 10, 18 and 19, and only the first stays. Freeing a chunk that
        // sounds would cut it off.
        bytes += cached.chunk->alen;
        return bytes > kCacheBytes && !cached.isSounding();
    });
}

int Speaker::channelOf(int id) const {
    // An ended sound's id stays until its channel is used again. Unused channels hold kInvalidId,
    // which no playback has.
    const auto found = std::ranges::find(_idByChannel, id);
    return found == _idByChannel.end() ? kNoChannel : static_cast<int>(found - _idByChannel.begin());
}

bool Speaker::isStreamed(int id) const {
    return !_streams.empty() && _streams.back().playback.id == id;
}

}  // namespace vorpa
