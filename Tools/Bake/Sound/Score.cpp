/*
 * Reads a sound's description into a `Score`, whose notes carry times in seconds and MIDI pitches.
 * `readSheet` first settles the tempo, length, scale and chords, which all tracks share. A
 * `TrackReader` then goes through one track's pattern of words, repeats it over the track's bars
 * and turns each word into notes. Patterns are placed in beats, and `Sheet::secondsAt` converts
 * them at the last moment, so swing and a fitted tempo apply to every track alike. Any mistake
 * throws, and those inside a track are reported with its number.
 */
#include "Tools/Bake/Sound/Score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "Tools/Bake/Sound/Instruments.h"

namespace vorpa::bake {
namespace {

using nlohmann::json;
using Scale = std::array<int, 7>;

constexpr double kMusicLoudness = -25;
constexpr double kEffectLoudness = -17;
constexpr double kLongestSeconds = 120;
// Beats are sums of fractions, so one that should be 4 may come out as 3.9999999. Comparisons and
// roundings allow for this much.
constexpr double kEpsilon = 1e-6;
constexpr int kOctave = 12;
constexpr int kPlainVelocity = 100;

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

// Refuses fields that are not listed, so that a misspelt one is reported and does not quietly
// leave its default in force.
void checkFields(const json& table, std::initializer_list<std::string_view> known) {
    if (!table.is_object()) fail(fmt::format("expected a table of fields, not {}", table.dump()));
    for (const auto& field : table.items()) {
        if (std::ranges::find(known, field.key()) == known.end())
            fail(fmt::format("unknown field \"{}\"", field.key()));
    }
}

/// A scalar as text; a list is joined, so that long patterns can be written a line at a time.
std::string asText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_array()) return value.dump();
    std::string joined;
    for (const json& part : value)
        joined += asText(part) + ' ';
    // Each part is followed by a space, so ["1 2", "3 4"] reads as "1 2 3 4 ". The last space does
    // no harm, since `words` splits on whitespace.
    return joined;
}

std::string text(const json& table, const char* field, const char* fallback) {
    return table.contains(field) ? asText(table[field]) : fallback;
}

// Both limits are allowed values. The fallback is returned as it is, without a check against them.
double number(const json& table, const char* field, double fallback, double least, double most) {
    if (!table.contains(field)) return fallback;
    const json& value = table[field];
    if (!value.is_number() || value.get<double>() < least || value.get<double>() > most) {
        fail(fmt::format("\"{}\" must be a number from {} to {}, not {}", field, least, most, value.dump()));
    }
    return value.get<double>();
}

bool flag(const json& table, const char* field) {
    // Going through text accepts both `true` and "true"; every other value counts as false.
    return text(table, field, "false") == "true";
}

std::vector<std::string> words(std::string line, char separator) {
    // The separator becomes plain space, so bar lines are there for the reader alone: "1 2 | 3 4"
    // is four words, and an empty bar adds none.
    std::ranges::replace(line, separator, ' ');
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

Scale scaleNamed(const std::string& name) {
    // Semitones above the key note for each of the seven steps.
    const std::map<std::string, Scale> scales{
        {"major", {0, 2, 4, 5, 7, 9, 11}},          {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},         {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},         {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonic_minor", {0, 2, 3, 5, 7, 8, 11}}, {"desert", {0, 1, 4, 5, 7, 8, 10}}};
    if (!scales.contains(name)) fail(fmt::format("unknown scale \"{}\"", name));
    return scales.at(name);
}

/// Semitones from the nearest C, so that a change of key never moves a tune out of its instrument's range.
int keyNamed(const std::string& name) {
    // A letter's position in this string is its distance from C in semitones, with spaces for the
    // black keys: E is 4, F is 5, B is 11. An empty name searches for '?', which is not in it, and
    // so fails.
    const std::size_t letter = std::string_view("C D EF G A B").find(name.empty() ? '?' : name[0]);
    const std::string sign = name.empty() ? "" : name.substr(1);
    if (letter == std::string_view::npos || !(sign.empty() || sign == "#" || sign == "b")) {
        fail(fmt::format("unknown key \"{}\"", name));
    }
    const int semitones = static_cast<int>(letter) + (sign == "#") - (sign == "b");
    // Keys above F# are taken downwards: G is 7 and becomes -5, B is 11 and becomes -1, while F#
    // stays at 6.
    return semitones > kOctave / 2 ? semitones - kOctave : semitones;
}

/// One pitch of a pattern, such as "3", "#4", "5," or "1'".
struct Degree {
    int steps = 0;  // along the scale, from 0
    int semitones = 0;

    static Degree parse(std::string_view word) {
        // "x" stands for a stroke whose pitch does not matter and reads like "1".
        if (word == "x") return {};
        Degree degree;
        std::string_view rest = word;
        // Accidentals stand before the number and octave marks after it, and both may be repeated.
        // "#4'" gives 3 steps and 1 + 12 = 13 semitones.
        for (; rest.starts_with('#') || rest.starts_with('b'); rest.remove_prefix(1)) {
            degree.semitones += rest.front() == '#' ? 1 : -1;
        }
        for (; rest.ends_with('\'') || rest.ends_with(','); rest.remove_suffix(1)) {
            degree.semitones += rest.back() == ',' ? -kOctave : kOctave;
        }
        // Starts at 0 so that a word without digits, or with a number too large for an int, fails
        // the `written < 1` test; `from_chars` leaves the value alone in both cases.
        int written = 0;
        const char* end = rest.data() + rest.size();
        if (std::from_chars(rest.data(), end, written).ptr != end || written < 1) {
            fail(fmt::format("cannot read the note \"{}\"", word));
        }
        degree.steps = written - 1;
        return degree;
    }
};

/// What all tracks share: the pulse and the harmony.
struct Sheet {
    double beatSeconds;
    double beatsPerBar;
    double beats;
    double swing;
    int key;
    Scale scale;
    std::vector<int> chords;  // each bar's root, in steps from the key note

    int semitones(int steps) const {
        const int size = static_cast<int>(scale.size());
        // Rounds down, not towards zero, so that steps below the key note find their place in the
        // scale. In C major step -1 is octave -1 and index 6, which gives -12 + 11 = -1, the B
        // below.
        const int octaves = static_cast<int>(std::floor(static_cast<double>(steps) / size));
        return key + octaves * kOctave + scale[steps - octaves * size];
    }

    /// High roots are taken from the octave below, which keeps the accompaniment in one register.
    int chordAt(double beat) const {
        // One chord per bar, starting over when the list runs out. With four beats to a bar and
        // the chords "1 5", beat 4 falls in bar 1 and beat 8 is back at the first chord.
        const int root = chords[static_cast<std::size_t>(beat / beatsPerBar + kEpsilon) % chords.size()];
        // A written 5 is step 4 and becomes -3, the same note an octave lower. Roots from 1 to 4
        // stay where they are.
        return root > 3 ? root - static_cast<int>(scale.size()) : root;
    }

    double secondsAt(double beat) const {
        const double whole = std::floor(beat + kEpsilon);
        const double part = beat - whole;
        // Swing delays what lies between the beats and leaves whole beats in place. At full swing
        // the middle of a beat moves from 0.5 to 0.5 + 1/3 * 0.5 = 0.667, the last third of a
        // triplet.
        return (whole + part + swing / 3 * std::min(part, 1 - part)) * beatSeconds;
    }
};

Sheet readSheet(const json& table) {
    Sheet sheet{.beatSeconds = 60 / number(table, "tempo", 120, 20, 2000),
                .beatsPerBar = number(table, "beats", 4, 1, 16),
                .swing = number(table, "swing", 0, 0, 1),
                .key = keyNamed(text(table, "key", "C")),
                .scale = scaleNamed(text(table, "scale", "major"))};
    for (const std::string& chord : words(text(table, "chords", "1"), '|')) {
        sheet.chords.push_back(Degree::parse(chord).steps);
    }
    if (sheet.chords.empty()) fail("\"chords\" is empty");

    // Without "bars" the sound lasts for one pass through the chords.
    double bars = number(table, "bars", static_cast<double>(sheet.chords.size()), 0.01, 256);
    if (table.contains("seconds")) {
        const double seconds = number(table, "seconds", 0, 0.01, kLongestSeconds);
        // A length in seconds bends the tempo to fit whole bars, unless "bars" is given. 9 seconds
        // at tempo 120 and 4 beats make 4.5 bars, rounded to 5, and a beat then lasts 9 / 20 =
        // 0.45 seconds instead of 0.5.
        if (!table.contains("bars")) bars = std::max(1.0, std::round(seconds / sheet.beatSeconds / sheet.beatsPerBar));
        sheet.beatSeconds = seconds / (bars * sheet.beatsPerBar);
    }
    sheet.beats = bars * sheet.beatsPerBar;
    return sheet;
}

/// Turns one track's words into notes.
class TrackReader {
public:
    TrackReader(const json& table, const Sheet& sheet) : _table(table), _sheet(sheet) {
        checkFields(table, {"instrument", "drum", "notes", "ending", "step", "octave", "follow", "volume", "swell",
                            "pan", "hold", "slide", "shift", "climb", "once", "from", "until"});
        // A drum takes precedence over an instrument, and "noise" is a kind of its own, not a MIDI
        // program.
        if (table.contains("drum")) {
            _track.kind = Track::Kind::Drum;
            _drumKey = drumKey(text(table, "drum", ""));
        } else if (const std::string name = text(table, "instrument", "piano"); name == "noise") {
            _track.kind = Track::Kind::Noise;
        } else {
            _track.program = instrumentProgram(name);
        }
        _track.pan = number(table, "pan", 0, -1, 1);
        _track.slide = number(table, "slide", 0, -48, 48);
    }

    // Meant to be called once per reader: it adds to `_track` and switches off `_followsChords`
    // for good.
    Track read() {
        if (_volume == 0) return _track;
        const std::vector<std::string> pattern = words(text(_table, "notes", ""), '|');
        const double until = beatOfBar("until", _sheet.beats);
        double beat = beatOfBar("from", 0);
        // An empty pattern would never advance the beat, so it has to be kept out of the loop.
        for (int round = 0; !pattern.empty() && beat < until - kEpsilon; ++round) {
            // The climb is multiplied before it is cut to whole steps, so a climb of 0.5 shifts
            // the rounds by 0, 0, 1, 1 and so on.
            beat = play(pattern, beat, until, static_cast<int>(round * number(_table, "climb", 0, -7, 7)));
            if (flag(_table, "once")) break;
        }
        // The ending starts where the bars stop and may run as long as it likes. It ignores the
        // chords, because `chordAt` would wrap round to the first bar's.
        _followsChords = false;
        play(words(text(_table, "ending", ""), '|'), _sheet.beats, HUGE_VAL, 0);
        return _track;
    }

private:
    /// Bars count from 0; a negative one counts back from the end.
    double beatOfBar(const char* field, double fallback) const {
        if (!_table.contains(field)) return fallback;
        const double beat = number(_table, field, 0, -256, 256) * _sheet.beatsPerBar;
        // With 8 bars of 4 beats, -1 means beat 32 - 4 = 28. Bars outside the sound are drawn in
        // to its start or end.
        return std::clamp(beat < 0 ? _sheet.beats + beat : beat, 0.0, _sheet.beats);
    }

    double play(const std::vector<std::string>& pattern, double start, double until, int shift) {
        // `_step` is the number of words per beat, so at 2 each word lasts half a beat.
        const auto beatOf = [&](auto word) { return start + static_cast<double>(word - pattern.begin()) / _step; };
        for (auto word = pattern.begin(); word != pattern.end() && beatOf(word) < until - kEpsilon; ++word) {
            // "." is a rest and "-" prolongs the note before it. A "-" that opens a pattern has
            // nothing to prolong, not even the last note of the previous round.
            if (*word == "." || *word == "-") continue;
            // The note lasts until the next word that is not "-". At two words per beat, "1 - - 3"
            // holds the first note from beat 0 to 1.5.
            const auto next = std::find_if(word + 1, pattern.end(), [](const auto& later) { return later != "-"; });
            strike(*word, beatOf(word), std::min(beatOf(next), until), shift);
        }
        // Gives the end of the full pattern even when `until` cut it short, which also ends the
        // loop in `read`.
        return beatOf(pattern.end());
    }

    void strike(std::string word, double beat, double endBeat, int shift) {
        // The swell runs evenly from 1 at the first beat to `_swell` at the last, and the ending
        // keeps the final value.
        double force = _volume * std::lerp(1.0, _swell, std::min(1.0, beat / _sheet.beats));
        for (; word.ends_with('!') || word.ends_with('?'); word.pop_back())
            force *= word.back() == '!' ? 1.2 : 0.72;
        // A synthesiser's amplitude goes with the square of the velocity.
        const int velocity = std::clamp(static_cast<int>(kPlainVelocity * std::sqrt(force)), 1, 127);
        const double start = _sheet.secondsAt(beat);
        // `_hold` is the share of its length that a note sounds; above 1 it overlaps what follows.
        // Both ends are converted to seconds first, so swung notes change length as well.
        const double end = start + (_sheet.secondsAt(endBeat) - start) * _hold;
        shift += _shift;
        // The chord's root shifts the note along the scale, so it stays in key: "3" over a root of
        // 4 plays step 5.
        if (_followsChords) shift += _sheet.chordAt(beat);
        // "1+3+5" strikes three tones together. Accents come at the end of the word and apply to
        // all of them.
        for (const std::string& tone : words(word, '+')) {
            const Degree degree = Degree::parse(tone);
            // Octave 4 with degree 1 in C gives 5 * 12 = 60, middle C. Accidentals are added after
            // the scale, so they can leave it.
            const int pitch = (_octave + 1) * kOctave + _sheet.semitones(degree.steps + shift) + degree.semitones;
            if (pitch < 0 || pitch > 127) fail(fmt::format("the note \"{}\" is out of range", word));
            _track.notes.push_back({start, end, _track.kind == Track::Kind::Drum ? _drumKey : pitch, velocity});
        }
    }

    // The references must stay the first members: those below read from them while the object is
    // being built, before the constructor's body checks the fields.
    const json& _table;
    const Sheet& _sheet;
    const double _step = number(_table, "step", 2, 0.01, 64);
    const double _volume = number(_table, "volume", 1, 0, 1.6);
    const double _swell = number(_table, "swell", 1, 0, 20);
    const double _hold = number(_table, "hold", 0.9, 0.01, 16);
    const int _octave = static_cast<int>(number(_table, "octave", 4, 0, 9));
    const int _shift = static_cast<int>(number(_table, "shift", 0, -14, 14));
    bool _followsChords = flag(_table, "follow");
    int _drumKey = 0;
    Track _track;
};

}  // namespace

Score readScore(const json& description) {
    checkFields(description, {"tempo", "beats", "bars", "seconds", "swing", "key", "scale", "chords", "loop", "ring",
                              "loudness", "reverb", "tracks"});
    const Sheet sheet = readSheet(description);
    const bool loop = flag(description, "loop");
    Score score{.seconds = sheet.beats * sheet.beatSeconds,
                .ring = number(description, "ring", loop ? 1.5 : 0.6, 0, 10),
                .loop = loop,
                .loudness = number(description, "loudness", loop ? kMusicLoudness : kEffectLoudness, -60, -6),
                .reverb = number(description, "reverb", 0.3, 0, 1)};
    // Checked on the result, since a slow tempo and many bars can exceed the limit without
    // "seconds" being given.
    if (score.seconds > kLongestSeconds) fail(fmt::format("a sound may last {} seconds at most", kLongestSeconds));

    const json tracks = description.value("tracks", json::array());
    if (!tracks.is_array() || tracks.empty()) fail("a sound needs a list of \"tracks\"");
    for (const json& track : tracks) {
        try {
            score.tracks.push_back(TrackReader(track, sheet).read());
        } catch (const std::runtime_error& error) {
            // A failed track is never added, so the size plus one is its number, counted from 1.
            fail(fmt::format("track {}: {}", score.tracks.size() + 1, error.what()));
        }
    }
    return score;
}

}  // namespace vorpa::bake
