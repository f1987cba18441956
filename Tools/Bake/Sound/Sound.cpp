#include "Tools/Bake/Sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <lame/lame.h>

#include "Tools/Bake/Sound/Synthesis.h"

namespace vorpa::bake {
namespace {

/// Leaves room for the encoder's overshoot and for other sounds in the mix.
constexpr float kHighestPeak = 0.7f;
constexpr int kKilobitsPerSecond = 128;
constexpr int kFastQuality = 7;

/// LAME fills shared tables whenever an encoder is set up.
std::mutex encoderSetupMutex;

float peakOf(const Frame& frame) {
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

void amplify(Frame& frame, float gain) {
    frame.left *= gain;
    frame.right *= gain;
}

void fadeOut(Recording& recording, double seconds) {
    const std::size_t length = std::min(framesIn(seconds), recording.size());
    for (std::size_t i = 0; i < length; ++i) {
        amplify(recording[recording.size() - 1 - i], static_cast<float>(i) / static_cast<float>(length));
    }
}

/// Lays what rings on after the last bar over the first, as it would sound the second time round.
void closeLoop(Recording& recording, std::size_t length) {
    for (std::size_t i = length; i < recording.size(); ++i) {
        recording[i % length].left += recording[i].left;
        recording[i % length].right += recording[i].right;
    }
    recording.resize(length);
}

/// Brings the sound to its loudness, or as near as its peak allows. Pauses and tails do not count.
void normalise(Recording& recording, double decibels) {
    float peak = 0;
    for (const Frame& frame : recording)
        peak = std::max(peak, peakOf(frame));
    if (peak < 1e-5f) throw std::runtime_error("the sound is silent: are its notes within the instrument's range?");

    double energy = 0;
    double heard = 0;
    for (const Frame& frame : recording) {
        if (peakOf(frame) < peak / 50) continue;
        energy += frame.power();
        ++heard;
    }
    const auto wanted = static_cast<float>(std::pow(10, decibels / 20) / std::sqrt(energy / heard));
    for (Frame& frame : recording)
        amplify(frame, std::min(wanted, kHighestPeak / peak));
}

std::vector<std::uint8_t> encode(const Recording& recording) {
    std::unique_lock setup(encoderSetupMutex);
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_brate(lame.get(), kKilobitsPerSecond);
    lame_set_quality(lame.get(), kFastQuality);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("cannot start the MP3 encoder");
    setup.unlock();

    const int frames = static_cast<int>(recording.size());
    const int room = frames * 5 / 4 + 16384;
    std::vector<std::uint8_t> bytes(room);
    const int body =
        lame_encode_buffer_interleaved_ieee_float(lame.get(), &recording[0].left, frames, bytes.data(), room);
    const int tail = body < 0 ? body : lame_encode_flush(lame.get(), bytes.data() + body, room - body);
    if (tail < 0) throw std::runtime_error("the MP3 encoder failed");
    bytes.resize(body + tail);
    // The first frame tells a decoder how much padding to drop, without which a loop has a gap.
    lame_get_lametag_frame(lame.get(), bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> renderSound(const nlohmann::json& description) {
    const Score score = readScore(description);
    Recording recording = synthesise(score);
    fadeOut(recording, std::max(score.ring / 2, 0.005));
    if (score.loop) closeLoop(recording, framesIn(score.seconds));
    normalise(recording, score.loudness);
    return encode(recording);
}

}  // namespace vorpa::bake
