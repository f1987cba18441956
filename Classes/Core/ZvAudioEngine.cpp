/*
 * Starts sounds by file name and keeps those that have not ended in two groups, music and effects.
 * A start passes the group's checks, gets its id from audio() in Group::play(), is recorded there
 * under that id and is then reported to the listeners by announced(). Stopping, pausing and
 * resuming go the other way: a Filter picks ids from the group's map, and audio() is called for
 * each. An entry leaves the map when its sound is stopped or finishes.
 */
#include "Classes/Core/ZvAudioEngine.h"

#include <algorithm>

#include "Engine/Director.h"

namespace vorpa {
namespace {

// Folds ASCII letters to upper case, so "a" and "A" both give 65. Overflow wraps, as unsigned
// arithmetic does.
std::uint32_t hashName(std::string_view name) {
    constexpr std::uint32_t kMultiplier = 16777619;
    std::uint32_t hash = 0;
    for (const unsigned char byte : name) {
        hash = (hash * kMultiplier) ^ (byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
    }
    return hash;
}

}  // namespace

ZvAudioEngine& ZvAudioEngine::getInstance() {
    return director().service<ZvAudioEngine>();
}

void ZvAudioEngine::init() {
    for (Group* group : {&_bgm, &_effects}) {
        group->setOn(true);
        group->setVolume(1);
    }
}

int ZvAudioEngine::playBackgroundMusic(std::string_view filePath, bool loop, bool stopOthers, float volumeScale,
                                       FinishCallback finishCallback) {
    if (!_bgm.on) return INVALID_AUDIO_ID;
    // Spares music of the same name, so the next line still finds it and it goes on without a
    // restart. The new loop, scale and callback are then ignored, and no listener is called.
    if (stopOthers) stopAllBgms(filePath);
    if (const std::vector<int> playing = _bgm.select(named(filePath)); !playing.empty()) return playing.front();
    return announced(_bgm.play(filePath, loop, volumeScale, std::move(finishCallback)), filePath, true);
}

void ZvAudioEngine::stopAllBgms(std::string_view exceptFilePath) {
    _bgm.stop(exceptFilePath.empty() ? all() : Filter(std::not_fn(named(exceptFilePath))));
}

int ZvAudioEngine::playEffect(std::string_view filePath, float volumeScale, bool loop, FinishCallback finishCallback) {
    // An effect turned away here never runs its finishCallback.
    if (_effects.muted || !_effects.on) return INVALID_AUDIO_ID;
    return announced(_effects.play(filePath, loop, volumeScale, std::move(finishCallback)), filePath, false);
}

void ZvAudioEngine::duckMusic(float volume) {
    // Setting a volume on muted music would make it audible, hence the check.
    if (!_bgm.muted) _bgm.setVolume(volume);
}

void ZvAudioEngine::preloadEffects(std::span<const std::string> filePaths) {
    _preloadedFiles.insert(filePaths.begin(), filePaths.end());
    audio().learnDurations(filePaths);
}

void ZvAudioEngine::unloadEffect(std::string_view filePath) {
    if (filePath.empty()) return;
    // Both groups let go of the sound before its data is unloaded.
    _bgm.stop(named(filePath));
    _effects.stop(named(filePath));
    audio().unload(std::string(filePath));
    _preloadedFiles.erase(std::string(filePath));
}

void ZvAudioEngine::uncacheAllAudioFiles() {
    _bgm.stop(all());
    _effects.stop(all());
    audio().unloadAll();
    _preloadedFiles.clear();
}

Subscription ZvAudioEngine::onPlay(PlayListener listener) {
    Subscription subscription = Subscription::open();
    _playListeners.emplace_back(subscription.interest(), std::move(listener));
    return subscription;
}

int ZvAudioEngine::announced(int audioId, std::string_view filePath, bool isMusic) {
    // Ended subscriptions are cleared here, at the next attempt to play, even a failed one.
    std::erase_if(_playListeners, [](const auto& listener) { return !listener.first; });
    if (audioId == INVALID_AUDIO_ID) return audioId;
    // Walks a copy, since a listener may call onPlay() and so grow the vector. The interest is
    // tested again because an earlier listener may have ended a later one's subscription.
    for (const auto& [interest, listener] : std::vector(_playListeners)) {
        if (interest) listener(audioId, filePath, isMusic);
    }
    return audioId;
}

ZvAudioEngine::Filter ZvAudioEngine::all() {
    return [](int, std::uint32_t) { return true; };
}

ZvAudioEngine::Filter ZvAudioEngine::withId(int audioId) {
    return [audioId](int id, std::uint32_t) { return id == audioId; };
}

ZvAudioEngine::Filter ZvAudioEngine::named(std::string_view filePath) {
    // Captures the hash, not the view, so the filter does not depend on the caller's string.
    return [wanted = hashName(filePath)](int, std::uint32_t nameHash) { return nameHash == wanted; };
}

int ZvAudioEngine::Group::play(std::string_view filePath, bool loop, float volumeScale, FinishCallback finishCallback) {
    if (filePath.empty()) return INVALID_AUDIO_ID;
    const int audioId = audio().play(std::string(filePath), loop, volume * volumeScale);
    if (audioId == INVALID_AUDIO_ID) return audioId;

    auto playFinished = [this, callback = std::move(finishCallback)](int id, const std::string& path) {
        // The entry goes first, so a callback that starts the same music again is not handed the
        // ended id.
        sounds.erase(id);
        if (callback) callback(id, path);
    };
    sounds[audioId] = {hashName(filePath), audio().onFinish(audioId, std::move(playFinished))};
    return audioId;
}

void ZvAudioEngine::Group::stop(const Filter& filter) {
    for (const int id : select(filter)) {
        // Erasing the entry ends its finish subscription before the stop, so a stopped sound does
        // not run its callback. select() returned a separate list, which the erasing leaves
        // intact.
        sounds.erase(id);
        audio().stop(id);
    }
}

void ZvAudioEngine::Group::pause(const Filter& filter) const {
    for (const int id : select(filter))
        audio().pause(id);
}

void ZvAudioEngine::Group::resume(const Filter& filter) const {
    for (const int id : select(filter))
        audio().resume(id);
}

bool ZvAudioEngine::Group::isPlaying(const Filter& filter) const {
    return std::ranges::any_of(select(filter), [](int id) { return audio().isPlaying(id); });
}

std::vector<int> ZvAudioEngine::Group::select(const Filter& filter) const {
    std::vector<int> ids;
    for (const auto& [id, sound] : sounds) {
        if (filter(id, sound.nameHash)) ids.push_back(id);
    }
    return ids;
}

void ZvAudioEngine::Group::setVolume(float newVolume) {
    // A volume of 1.5 becomes 1, and -0.2 becomes 0.
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    for (const auto& [id, sound] : sounds)
        audio().setVolume(id, volume);
}

void ZvAudioEngine::Group::setMuted(bool mute) {
    muted = mute;
    // Unmuting goes to full volume, not to the one set before.
    setVolume(mute ? 0 : 1);
}

void ZvAudioEngine::Group::setOn(bool switchedOn) {
    on = switchedOn;
    if (!on) stop(all());
}

}  // namespace vorpa
