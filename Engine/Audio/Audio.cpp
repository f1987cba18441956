/*
 * Keeps the game's account of its sounds and counts their length in steps, while the speaker, if
 * one is open, makes them heard. A play measures the file, hands the playback to the speaker and
 * enters a voice under a new id. Each step counts the voices down; one that runs out leaves the
 * map, is released at the speaker and is reported to its listener. Changes of volume and pause are
 * stored in the voice first, then passed on.
 */
#include "Engine/Audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Audio/Mp3.h"
#include "Engine/Audio/Speaker.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/WorkerPool.h"

namespace vorpa {
namespace {

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

/// A sound's file, or at most one byte more than any sound may take.
std::optional<std::string> readSound(const Files& found, const std::string& path) {
    std::optional<Files::Found> file = found.readFound(path, kMaxSoundBytes + 1);
    return file ? std::optional{std::move(file->bytes)} : std::nullopt;
}

// The size check comes first because a file over the limit was read only in part, and its frames
// would give a wrong length.
std::optional<double> durationOf(const std::optional<std::string>& file) {
    return file && file->size() <= kMaxSoundBytes ? mp3Duration(*file) : std::nullopt;
}

}  // namespace

// The subscription is the last member, so it is made after the maps that step() uses and destroyed
// before them.
Audio::Audio() : _stepping(director().eachStep([this] { step(); })) {}

// Defined here, where Speaker is a complete type, as its unique_ptr needs for deleting it.
Audio::~Audio() = default;

bool Audio::openDevice() {
    // A second call keeps the open speaker. Voices that began before the first are not handed to
    // it and stay silent to their end.
    if (!_speaker) _speaker = Speaker::open();
    return _speaker != nullptr;
}

int Audio::play(const std::string& path, bool loop, float volume) {
    const float seconds = duration(path);
    if (seconds == kTimeUnknown) return kInvalidId;

    const Playback playback{.id = _nextId++, .path = path, .loop = loop, .volume = clampVolume(volume)};
    if (_speaker && !_speaker->play(playback, seconds)) {
        logging::warn("Sound \"{}\" cannot be decoded", path);
        return kInvalidId;
    }
    // Rounded up, so a voice never ends before its length has passed and has at least one step. A
    // looping voice keeps its count unused.
    _voices[playback.id] = {.playback = playback, .stepsLeft = static_cast<int>(std::ceil(seconds * kStepsPerSecond))};
    return playback.id;
}

void Audio::stop(int id) {
    // An id that is unknown or already over is ignored, so callers may stop a sound twice.
    const auto voice = _voices.extract(id);
    if (!voice) return;
    voice.mapped().interest.finish();
    if (_speaker) _speaker->stop(id);
}

void Audio::pause(int id) {
    setPaused(id, true);
}

void Audio::resume(int id) {
    setPaused(id, false);
}

void Audio::setPaused(int id, bool paused) {
    const auto voice = _voices.find(id);
    if (voice == _voices.end()) return;
    // The flag also halts the countdown in step(), so a paused sound keeps its remaining steps.
    voice->second.playback.paused = paused;
    if (_speaker) _speaker->update(voice->second.playback);
}

void Audio::setVolume(int id, float volume) {
    const auto voice = _voices.find(id);
    if (voice == _voices.end()) return;
    voice->second.playback.volume = clampVolume(volume);
    if (_speaker) _speaker->update(voice->second.playback);
}

Subscription Audio::onFinish(int id, FinishCallback callback) {
    const auto voice = _voices.find(id);
    if (voice == _voices.end()) return {};
    Subscription subscription = Subscription::open();
    voice->second.onFinish = std::move(callback);
    // A voice has one listener: a second call replaces the callback and finishes the interest of
    // the earlier subscription.
    std::exchange(voice->second.interest, subscription.interest()).finish();
    return subscription;
}

bool Audio::isPlaying(int id) const {
    const auto voice = _voices.find(id);
    return voice != _voices.end() && !voice->second.playback.paused;
}

std::vector<Audio::Playback> Audio::playbacks() const {
    std::vector<Playback> result;
    for (const auto& [id, voice] : _voices)
        result.push_back(voice.playback);
    return result;
}

float Audio::duration(const std::string& path) {
    if (const auto known = _durations.find(path); known != _durations.end()) return known->second;

    const std::optional<std::string> file = readSound(files(), path);
    const std::optional<double> seconds = durationOf(file);
    if (!seconds) {
        const bool isLarge = file && file->size() > kMaxSoundBytes;
        logging::warn("Sound \"{}\" is {}", path,
                      !file     ? "missing"
                      : isLarge ? fmt::format("larger than {} bytes", kMaxSoundBytes)
                                : "damaged");
        // A failure is not remembered, so the next call reads the file and warns again.
        return kTimeUnknown;
    }
    return _durations[path] = static_cast<float>(*seconds);
}

void Audio::preload(const std::string& path) {
    const float seconds = duration(path);
    if (_speaker && seconds != kTimeUnknown) _speaker->preload(path, seconds);
}

void Audio::learnDurations(std::span<const std::string> paths) {
    std::vector<std::string> unknown;
    for (const std::string& path : paths) {
        // Repeated paths are dropped, so each file is read once.
        if (!_durations.contains(path) && std::ranges::find(unknown, path) == unknown.end()) unknown.push_back(path);
    }
    const Files& found = files();
    // The tasks only read files and return values; the map is written afterwards, in the loop
    // below, with results matched to paths by position.
    const std::vector<std::optional<double>> seconds = WorkerPool::shared().makeEach(
        std::span{std::as_const(unknown)}, [&](const std::string& path) { return durationOf(readSound(found, path)); });
    for (std::size_t index = 0; index < unknown.size(); ++index) {
        if (seconds[index]) _durations[unknown[index]] = static_cast<float>(*seconds[index]);
    }
}

void Audio::unload(const std::string& path) {
    // playbacks() returns a copy, so stop() can take voices out of the map during the loop.
    for (const Playback& playback : playbacks()) {
        if (playback.path == path) stop(playback.id);
    }
    if (_speaker) _speaker->unload(path);
    _durations.erase(path);
}

void Audio::unloadAll() {
    // unload() erases from _durations, so the loop runs over the old map, moved out. A voice's
    // path is in it for as long as the voice lives, hence this stops all sounds too.
    for (const auto& [path, seconds] : std::exchange(_durations, {}))
        unload(path);
}

void Audio::step() {
    // The ids are gathered first, because a callback run by finish() may start or stop sounds and
    // so change the map. A sound started there is first counted in the next step.
    std::vector<int> ended;
    for (auto& [id, voice] : _voices) {
        if (!voice.playback.loop && !voice.playback.paused && --voice.stepsLeft <= 0) ended.push_back(id);
    }
    for (const int id : ended)
        finish(id);
}

void Audio::finish(int id) {
    // Out of the map before the callback runs, the sound no longer counts as playing in there, and
    // the extracted entry keeps the callback alive while it runs.
    const auto entry = _voices.extract(id);
    if (!entry) return;  // an earlier sound's callback has stopped it
    if (_speaker) _speaker->release(id);

    const Voice& voice = entry.mapped();
    if (!voice.interest) return;
    voice.interest.finish();
    voice.onFinish(id, voice.playback.path);
}

Audio& audio() {
    return director().service<Audio>();
}

}  // namespace vorpa
