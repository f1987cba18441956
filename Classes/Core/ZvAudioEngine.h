#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Audio/Audio.h"

namespace vorpa {

/// The game's one entry to sound: music and effects by file name, each group with its own volume, switch and mute
/// flag. Names that differ only in letter case count as one sound. For the main thread only.
class ZvAudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = Audio::kInvalidId;
    static constexpr float TIME_UNKNOWN = Audio::kTimeUnknown;

    /// Runs when a sound ends by itself. It may outlive whoever gave it, so it must own what it uses.
    using FinishCallback = Audio::FinishCallback;

    static ZvAudioEngine& getInstance();

    /// Switches both groups on, at full volume.
    void init();

    /// Music of that name which is already playing goes on, and its id is returned.
    int playBackgroundMusic(std::string_view filePath, bool loop = true, bool stopOthers = true, float volumeScale = 1,
                            FinishCallback finishCallback = {});
    /// Stops all music, whatever the flag.
    void stopBackgroundMusic(bool = true) { _bgm.stop(all()); }
    void stopBackgroundMusic(int audioId) { _bgm.stop(withId(audioId)); }
    void stopBackgroundMusic(std::string_view filePath) { _bgm.stop(named(filePath)); }
    /// Keeps a literal from being taken for the flag.
    void stopBackgroundMusic(const char* filePath) { _bgm.stop(named(filePath)); }
    void stopAllBgms(std::string_view exceptFilePath = {});
    void pauseBgm(int audioId) { _bgm.pause(withId(audioId)); }
    void pauseBgm(std::string_view filePath) { _bgm.pause(named(filePath)); }
    void pauseBackgroundMusic() { _bgm.pause(all()); }
    void resumeBgm(int audioId) { _bgm.resume(withId(audioId)); }
    void resumeBgm(std::string_view filePath) { _bgm.resume(named(filePath)); }
    void resumeBackgroundMusic() { _bgm.resume(all()); }
    bool isBgmPlaying(int audioId) const { return _bgm.isPlaying(withId(audioId)); }
    bool isBgmPlaying(std::string_view filePath) const { return _bgm.isPlaying(named(filePath)); }
    bool isAnyBgmPlaying() const { return _bgm.isPlaying(all()); }
    /// Whether the sound of that id was started as music.
    bool isBgm(int audioId) const { return _bgm.sounds.contains(audioId); }

    int playEffect(std::string_view filePath, float volumeScale = 1, bool loop = false,
                   FinishCallback finishCallback = {});
    void stopEffect(int audioId) { _effects.stop(withId(audioId)); }
    void stopEffect(std::string_view filePath) { _effects.stop(named(filePath)); }
    void stopAllEffects() { _effects.stop(all()); }
    void pauseEffect(int audioId) { _effects.pause(withId(audioId)); }
    void pauseEffect(std::string_view filePath) { _effects.pause(named(filePath)); }
    void pauseAllEffects() { _effects.pause(all()); }
    void resumeEffect(int audioId) { _effects.resume(withId(audioId)); }
    void resumeEffect(std::string_view filePath) { _effects.resume(named(filePath)); }
    void resumeAllEffects() { _effects.resume(all()); }

    /// Lowers the music for a win or a celebration. Muted music stays silent.
    void duckMusic(float volume);
    /// Brings the music back to full volume, unless the player has muted it.
    void restoreMusic() { duckMusic(1); }

    /// Overrides the mute flag: screens use duckMusic() and restoreMusic().
    void setBackgroundMusicVolume(float volume) { _bgm.setVolume(volume); }
    void setEffectVolume(float volume) { _effects.setVolume(volume); }
    float getBackgroundMusicVolume() const { return _bgm.volume; }
    float getEffectVolume() const { return _effects.volume; }

    /// Muted music plays on at volume 0; a muted effect is not played.
    void setMuteBG(bool mute) { _bgm.setMuted(mute); }
    void setMuteEffect(bool mute) { _effects.setMuted(mute); }
    bool isMuteBG() const { return _bgm.muted; }
    bool isMuteEffect() const { return _effects.muted; }

    void setBgmOn(bool on) { _bgm.setOn(on); }
    void setEffectOn(bool on) { _effects.setOn(on); }

    /// Preloading only announces a file; it is read when it first plays.
    void preloadBackgroundMusic(std::string_view filePath) { _preloadedFiles.emplace(filePath); }
    void preloadEffect(std::string_view filePath) { _preloadedFiles.emplace(filePath); }
    /// Announces the files and learns how long they play, all together, so that none holds up the step in which it
    /// first plays; the sound itself is still read then.
    void preloadEffects(std::span<const std::string> filePaths);
    /// Stops the music and effects of that name and drops the file from the cache.
    void unloadEffect(std::string_view filePath);
    void uncacheAllAudioFiles();

    /// A sound as it starts: its id, its file, and whether it was started as music.
    using PlayListener = std::function<void(int audioId, std::string_view filePath, bool isMusic)>;
    /// Calls `listener` as each sound starts, one that is stopped at once too, until the subscription ends.
    Subscription onPlay(PlayListener listener);

private:
    /// Picks sounds of a group by their id or the hash of their name.
    using Filter = std::function<bool(int audioId, std::uint32_t nameHash)>;

    struct Group {
        struct Sound {
            std::uint32_t nameHash;
            Subscription finish;
        };

        int play(std::string_view filePath, bool loop, float volumeScale, FinishCallback finishCallback);
        void stop(const Filter& filter);
        void pause(const Filter& filter) const;
        void resume(const Filter& filter) const;
        bool isPlaying(const Filter& filter) const;
        std::vector<int> select(const Filter& filter) const;
        void setVolume(float newVolume);
        void setMuted(bool mute);
        void setOn(bool switchedOn);

        bool on = true;
        bool muted = false;
        float volume = 1;
        std::map<int, Sound> sounds;
    };

    static Filter all();
    static Filter withId(int audioId);
    static Filter named(std::string_view filePath);

    int announced(int audioId, std::string_view filePath, bool isMusic);

    Group _bgm;
    Group _effects;
    std::set<std::string> _preloadedFiles;
    std::vector<std::pair<Interest, PlayListener>> _playListeners;
};

}  // namespace vorpa
