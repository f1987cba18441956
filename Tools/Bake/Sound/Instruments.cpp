/*
 * Translates instrument and drum names into General MIDI numbers. The numbers are not written down
 * anywhere: a name's position in its table is its number, counted from 0 for instruments and from
 * the first drum key for drums. Both lookups share one search, which throws for a name that is not
 * listed.
 */
#include "Tools/Bake/Sound/Instruments.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include <fmt/core.h>

namespace vorpa::bake {
namespace {

// clang-format off
constexpr std::string_view kInstruments[] = {
    "piano", "bright_piano", "electric_grand", "honky_tonk", "electric_piano", "fm_piano", "harpsichord", "clavinet",
    "celesta", "glockenspiel", "music_box", "vibraphone", "marimba", "xylophone", "tubular_bells", "dulcimer", "organ",
    "percussive_organ", "rock_organ", "church_organ", "reed_organ", "accordion", "harmonica", "bandoneon",
    "nylon_guitar", "steel_guitar", "jazz_guitar", "clean_guitar", "muted_guitar", "overdriven_guitar",
    "distortion_guitar", "guitar_harmonics", "acoustic_bass", "finger_bass", "pick_bass", "fretless_bass", "slap_bass",
    "pop_bass", "synth_bass", "rubber_bass", "violin", "viola", "cello", "contrabass", "tremolo_strings", "pizzicato",
    "harp", "timpani", "strings", "slow_strings", "synth_strings", "soft_synth_strings", "choir", "voice",
    "synth_voice", "orchestra_hit", "trumpet", "trombone", "tuba", "muted_trumpet", "french_horn", "brass",
    "synth_brass", "soft_synth_brass", "soprano_sax", "alto_sax", "tenor_sax", "baritone_sax", "oboe", "english_horn",
    "bassoon", "clarinet", "piccolo", "flute", "recorder", "pan_flute", "bottle", "shakuhachi", "whistle", "ocarina",
    "square_lead", "saw_lead", "calliope", "chiff_lead", "charang", "voice_lead", "fifths_lead", "bass_lead",
    "new_age_pad", "warm_pad", "polysynth", "choir_pad", "bowed_pad", "metallic_pad", "halo_pad", "sweep_pad", "rain",
    "soundtrack", "crystal", "atmosphere", "brightness", "goblins", "echoes", "sci_fi", "sitar", "banjo", "shamisen",
    "koto", "kalimba", "bagpipe", "fiddle", "shanai", "tinkle_bell", "agogo", "steel_drums", "woodblock", "taiko",
    "melodic_tom", "synth_drum", "reverse_cymbal", "fret_noise", "breath", "seashore", "bird", "telephone",
    "helicopter", "applause", "gunshot"};

// Keys follow the order of this list, starting at `kFirstDrumKey`: "soft_kick" is 35, "kick" is 36
// and "castanets", the last, is 85. A name may be changed in place, but inserting, removing or
// moving one shifts the sound of those after it.
constexpr std::string_view kDrums[] = {
    "soft_kick", "kick", "rim", "snare", "clap", "electric_snare", "low_floor_tom", "hat", "floor_tom", "pedal_hat",
    "low_tom", "open_hat", "mid_tom", "high_mid_tom", "crash", "high_tom", "ride", "china", "ride_bell", "tambourine",
    "splash", "cowbell", "dark_crash", "vibraslap", "dark_ride", "high_bongo", "low_bongo", "muted_conga", "high_conga",
    "low_conga", "high_timbale", "low_timbale", "high_agogo", "low_agogo", "cabasa", "maracas", "short_whistle",
    "long_whistle", "short_guiro", "long_guiro", "claves", "high_block", "low_block", "muted_cuica", "cuica",
    "muted_triangle", "triangle", "shaker", "sleigh_bells", "bell_tree", "castanets"};
// clang-format on

constexpr int kFirstDrumKey = 35;

// Compares names exactly, case included, and returns the position of the first match. `what` is
// just the word for the error message, which sends the reader to the tables above.
int indexOf(std::span<const std::string_view> names, std::string_view name, std::string_view what) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) {
        throw std::runtime_error(fmt::format("unknown {} \"{}\" (see Tools/Bake/Sound/Instruments.cpp)", what, name));
    }
    return static_cast<int>(found - names.begin());
}

}  // namespace

// Programs count from 0, as in the MIDI message itself: "piano" is 0, "violin" is 40 and "gunshot"
// is 127. Printed lists often count from 1.
int instrumentProgram(std::string_view name) {
    return indexOf(kInstruments, name, "instrument");
}

// The list starts at key 35, so the position is added to that: "snare" has position 3 and becomes
// key 38.
int drumKey(std::string_view name) {
    return kFirstDrumKey + indexOf(kDrums, name, "drum");
}

}  // namespace vorpa::bake
