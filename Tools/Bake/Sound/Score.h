#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vorpa::bake {

struct Note {
    double start;  // seconds
    double end;
    int pitch;  // MIDI key
    int velocity;
};

/// One player of the band.
struct Track {
    enum class Kind { Instrument, Drum, Noise };

    Kind kind = Kind::Instrument;
    int program = 0;
    double pan = 0;    // -1 left to 1 right
    double slide = 0;  // semitones that each note glides by
    std::vector<Note> notes;
};

/// A note table with its patterns, chords and scale worked out into plain notes.
struct Score {
    double seconds = 0;  // until the last bar ends
    double ring = 0;     // how long the sound may go on after that
    bool loop = false;
    double loudness = 0;  // decibels below full scale
    double reverb = 0;
    std::vector<Track> tracks;
};

Score readScore(const nlohmann::json& description);

}  // namespace vorpa::bake
