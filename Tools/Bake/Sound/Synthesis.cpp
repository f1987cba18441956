/*
 * Turns a score into raw stereo samples: FluidSynth plays the instrument and drum tracks, and the
 * noise tracks are computed here. The notes become one list of events sorted by frame, and Band
 * renders the sound up to each event before sending it. A track's index is its channel, so the
 * setup in Band and the events must count the tracks alike, noise tracks included. Noise is mixed
 * in last, over the finished performance.
 */
#include "Tools/Bake/Sound/Synthesis.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

#include <fluidsynth.h>

namespace vorpa::bake {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kChannels = 32;
constexpr std::size_t kBlockFrames = 64;
constexpr int kDrumBank = 128;
constexpr int kVolumeControl = 7;
constexpr int kPanControl = 10;
constexpr int kReverbControl = 91;
constexpr int kBendCentre = 8192;
constexpr double kBendInterval = 0.004;

/// FluidSynth sets up shared tables and caches without a lock of its own.
std::mutex setupMutex;

struct Event {
    // The order counts, as eventsOf sorts by it within a frame. Off comes before On so that a
    // repeated key is not silenced just as it starts, and Bend comes before On so that a note
    // starts with the wheel already in place.
    enum class Kind { Off, Bend, On };

    std::size_t frame;
    Kind kind;
    int channel;
    int value;
    int velocity = 0;
};

/// A FluidSynth with one channel for each track of a score.
class Band {
public:
    explicit Band(const Score& score) {
        if (score.tracks.size() > kChannels) throw std::runtime_error("a sound has too many tracks");
        // Still held while level() plays its trial notes, so perform() must not take it: one
        // thread cannot lock a std::mutex twice.
        const std::scoped_lock lock(setupMutex);
        _settings.reset(new_fluid_settings());
        fluid_settings_setnum(_settings.get(), "synth.sample-rate", kSampleRate);
        fluid_settings_setint(_settings.get(), "synth.midi-channels", kChannels);
        fluid_settings_setint(_settings.get(), "synth.polyphony", 96);
        fluid_settings_setint(_settings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(_settings.get(), "synth.chorus.active", 0);
        // Reverb is off during the trial notes, so they are measured dry and leave no echo behind.
        // It is switched on after the loop.
        fluid_settings_setint(_settings.get(), "synth.reverb.active", 0);
        fluid_settings_setint(_settings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setnum(_settings.get(), "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(_settings.get(), "synth.reverb.damp", 0.4);
        _synth.reset(new_fluid_synth(_settings.get()));
        const int font = fluid_synth_sfload(_synth.get(), kSoundFont, 0);
        if (font == FLUID_FAILED) throw std::runtime_error(std::string("cannot load the sound font ") + kSoundFont);

        for (int channel = 0; const Track& track : score.tracks) {
            const int bank = track.kind == Track::Kind::Drum ? kDrumBank : 0;
            fluid_synth_program_select(_synth.get(), channel, font, bank, track.program);
            if (track.kind == Track::Kind::Instrument && !track.notes.empty()) level(channel, track);
            fluid_synth_cc(_synth.get(), channel, kPanControl, static_cast<int>(64 + 63 * track.pan));
            fluid_synth_cc(_synth.get(), channel, kReverbControl, static_cast<int>(127 * score.reverb));
            // The range is in whole semitones: a slide of 1.5 gets a range of 2, and addSlide then
            // uses three quarters of it.
            fluid_synth_pitch_wheel_sens(_synth.get(), channel, static_cast<int>(std::ceil(std::abs(track.slide))));
            ++channel;
        }
        fluid_synth_reverb_on(_synth.get(), -1, score.reverb > 0);
    }

    ~Band() {
        const std::scoped_lock lock(setupMutex);
        _synth.reset();
    }

    // Events must be sorted by frame, since one whose frame has passed is sent late. Those beyond
    // the end are sent after the last frame, unheard. Without events, the whole recording is
    // simply rendered.
    void perform(const std::vector<Event>& events, Recording& recording) {
        std::size_t done = 0;
        const auto recordUntil = [&](std::size_t frame) {
            if (frame <= done) return;
            Frame& first = recording[done];
            fluid_synth_write_float(_synth.get(), static_cast<int>(frame - done), &first.left, 0, 2, &first.right, 0,
                                    2);
            done = frame;
        };
        for (const Event& event : events) {
            recordUntil(std::min(event.frame, recording.size()));
            send(event);
        }
        recordUntil(recording.size());
    }

private:
    /// The font's instruments differ widely in loudness. A trial note evens them out, so any of them can take a part.
    void level(int channel, const Track& track) {
        constexpr double kTrialSeconds = 0.3;
        constexpr double kWantedPower = 1.3e-4;
        Recording trial(framesIn(kTrialSeconds));
        perform({{0, Event::Kind::On, channel, track.notes[track.notes.size() / 2].pitch, 100}}, trial);
        fluid_synth_all_sounds_off(_synth.get(), channel);
        // The trial's 13230 frames end 46 frames into a block, so 18 more frames of its sound are
        // already rendered. Reading another block discards them before the real performance.
        Recording alreadyComputed(kBlockFrames);
        perform({}, alreadyComputed);

        // Above zero, so that a silent trial gives a finite volume, which is then capped.
        double energy = 1e-12;
        for (const Frame& frame : trial)
            energy += frame.power();
        // The volume control starts at 100, and power goes with its fourth power.
        const double volume = 100 * std::pow(kWantedPower * static_cast<double>(trial.size()) / energy, 0.25);
        // A trial with 16 times the wanted power gets volume 50. One with a sixteenth of it would
        // need 200 and gets 127.
        fluid_synth_cc(_synth.get(), channel, kVolumeControl, static_cast<int>(std::min(volume, 127.0)));
    }

    void send(const Event& event) {
        switch (event.kind) {
            case Event::Kind::Off:
                fluid_synth_noteoff(_synth.get(), event.channel, event.value);
                break;
            case Event::Kind::Bend:
                fluid_synth_pitch_bend(_synth.get(), event.channel, event.value);
                break;
            case Event::Kind::On:
                fluid_synth_noteon(_synth.get(), event.channel, event.value, event.velocity);
                break;
        }
    }

    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> _settings{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> _synth{nullptr, delete_fluid_synth};
};

// Moves the wheel from its centre towards the slide in steps of 4 ms. A slide of -1.5 has a range
// of 2 semitones, so reach is -0.75 * 8191, about -6143, and the wheel stands at 5120 halfway. The
// first step also recentres the wheel after an earlier note. The slide must not be 0, which would
// divide zero by zero.
void addSlide(std::vector<Event>& events, int channel, const Note& note, double slide) {
    const double reach = slide / std::ceil(std::abs(slide)) * (kBendCentre - 1);
    for (double time = note.start; time < note.end; time += kBendInterval) {
        const double progress = (time - note.start) / (note.end - note.start);
        events.push_back(
            {framesIn(time), Event::Kind::Bend, channel, static_cast<int>(kBendCentre + reach * progress)});
    }
}

std::vector<Event> eventsOf(const Score& score) {
    std::vector<Event> events;
    for (int channel = 0; channel < std::ssize(score.tracks); ++channel) {
        const Track& track = score.tracks[channel];
        if (track.kind == Track::Kind::Noise) continue;
        for (const Note& note : track.notes) {
            events.push_back({framesIn(note.start), Event::Kind::On, channel, note.pitch, note.velocity});
            // A drum gets no Off: it sounds until it dies away by itself, whatever the note's end.
            if (track.kind != Track::Kind::Drum) {
                events.push_back({framesIn(note.end), Event::Kind::Off, channel, note.pitch});
            }
            if (track.slide != 0) addSlide(events, channel, note, track.slide);
        }
    }
    std::ranges::stable_sort(events, {}, [](const Event& event) { return std::pair(event.frame, event.kind); });
    return events;
}

/// A breath of noise, filtered around the note's pitch, that swells and dies away: wind, fire, a swish.
void addNoise(Recording& recording, const Note& note, double slide) {
    constexpr double kDamping = 0.6;
    constexpr double kHighestHertz = 6000;
    constexpr double kLevel = 0.018;
    std::minstd_rand random(note.pitch + 1);
    const std::size_t first = framesIn(note.start);
    const std::size_t length = framesIn(note.end) - first;
    double low = 0;
    double band = 0;
    for (std::size_t i = 0; i < length && first + i < recording.size(); ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(length);
        // The cap keeps tuning at about 0.855 or less. The filter below runs away from about 1.49,
        // which the highest MIDI keys would pass.
        const double hertz = std::min(kHighestHertz, 440 * std::exp2((note.pitch - 69 + slide * progress) / 12));
        const double tuning = 2 * std::numbers::pi * hertz / kSampleRate;
        const double white = 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
        // One step of a state-variable filter. The band must use the new low: with the old one,
        // the filter would run away once tuning exceeds kDamping.
        low += tuning * band;
        band += tuning * (white - low - kDamping * band);
        // Peaks after a quarter of the note, where the root is 0.5, and is 0 at both ends, so the
        // noise does not click.
        const double envelope = std::sin(std::numbers::pi * std::sqrt(progress));
        const double level = kLevel * std::pow(note.velocity / 100.0, 2) / std::sqrt(tuning);
        const auto sample = static_cast<float>(band * envelope * level);
        recording[first + i].left += sample;
        recording[first + i].right += sample;
    }
}

}  // namespace

Recording synthesise(const Score& score) {
    Recording recording(framesIn(score.seconds + score.ring));
    Band(score).perform(eventsOf(score), recording);
    // FluidSynth overwrites the buffer instead of adding to it, so the noise has to come after the
    // performance.
    for (const Track& track : score.tracks) {
        if (track.kind != Track::Kind::Noise) continue;
        for (const Note& note : track.notes)
            addNoise(recording, note, track.slide);
    }
    return recording;
}

}  // namespace vorpa::bake
