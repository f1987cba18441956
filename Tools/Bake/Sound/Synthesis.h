#pragma once

#include <vector>

#include "Tools/Bake/Sound/Score.h"

namespace vorpa::bake {

inline constexpr int kSampleRate = 44100;

struct Frame {
    float left = 0;
    float right = 0;

    float power() const { return (left * left + right * right) / 2; }
};

using Recording = std::vector<Frame>;

inline std::size_t framesIn(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

/// Plays the score and its ring-out, at whatever level the instruments give.
Recording synthesise(const Score& score);

}  // namespace vorpa::bake
