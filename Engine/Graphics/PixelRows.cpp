#include "Engine/Graphics/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

namespace vorpa {

namespace {

// The helpers here are always inlined, so no call passes their wide vectors, whatever the processor.
#pragma GCC diagnostic ignored "-Wpsabi"

// The compiler's portable vectors: four pixels as they lie in memory, and two pixels with room to multiply.
using Quad = std::uint32_t __attribute__((vector_size(16)));
using Halves = std::uint64_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Pair = std::uint16_t __attribute__((vector_size(16)));

constexpr int kFixedBits = 16;
constexpr std::uint64_t kBothAlphas = 0xff000000ff000000;

[[gnu::always_inline]] inline Pair firstPair(Quad quad) {
    return Pair(__builtin_shufflevector(Bytes(quad), Bytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

[[gnu::always_inline]] inline Pair secondPair(Quad quad) {
    return Pair(
        __builtin_shufflevector(Bytes(quad), Bytes{}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

[[gnu::always_inline]] inline Quad join(Pair first, Pair second) {
    return Quad(__builtin_shufflevector(Bytes(first), Bytes(second), 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26,
                                        28, 30));
}

/// Stretches 0..255 to 0..256, so that a shift can stand for the division.
template <class Lanes>
[[gnu::always_inline]] inline Lanes asWeight(Lanes channels) {
    return channels + (channels >> 7);
}

[[gnu::always_inline]] inline Pair weighted(Pair from, Pair to, Pair weight) {
    return ((from << 8) + (to - from) * weight) >> 8;
}

/// How far a fixed-point place lies beyond its pixel, 0 to 255, in every channel.
[[gnu::always_inline]] inline Pair fractionOf(std::int64_t place) {
    return Pair{} + static_cast<std::uint16_t>(place >> 8 & 0xff);
}

[[gnu::always_inline]] inline std::int64_t within(std::int64_t place, std::int64_t last) {
    return place < 0 ? 0 : place > last ? last : place;
}

/// Four pixels with a lane of 16 bits for each channel, which a wide register holds at once.
using Channels = std::uint16_t __attribute__((vector_size(32)));
using SignedChannels = std::int16_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Channels widen(Quad quad) {
    return __builtin_convertvector(Bytes(quad), Channels);
}

[[gnu::always_inline]] inline Quad narrow(Channels channels) {
    return Quad(__builtin_convertvector(channels, Bytes));
}

[[gnu::always_inline]] inline Channels over(Channels source, Channels target) {
    const Channels alpha =
        __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const auto sum = SignedChannels(source + (target * (256 - asWeight(alpha)) >> 8));
    const SignedChannels full = SignedChannels{} + 255;
    return Channels(sum < full ? sum : full);
}

/// Blends `count` pixels, four at most.
[[gnu::always_inline]] inline void blendQuad(const std::uint32_t* source, std::uint32_t* target, std::size_t count,
                                             Channels tint) {
    Quad front{}, back{};
    std::memcpy(&front, source, count * sizeof *source);
    std::memcpy(&back, target, count * sizeof *target);
    back = narrow(over(widen(front) * tint >> 8, widen(back)));
    std::memcpy(target, &back, count * sizeof *target);
}

std::int64_t toFixed(float value) {
    return std::llround(value * (1 << kFixedBits));
}

/// The walk of a row of samples through a picture, in fixed point, counted from the centre of its first pixel.
struct Walk {
    const std::uint32_t* corner;
    std::int64_t pitch;
    std::int64_t x, strideX, lastX;
    std::int64_t y, strideY, lastY;
};

[[gnu::always_inline]] inline void sampleAnyWay(Walk walk, std::span<std::uint32_t> row) {
    for (std::uint32_t& sample : row) {
        const std::int64_t x = within(walk.x, walk.lastX), y = within(walk.y, walk.lastY);
        walk.x += walk.strideX;
        walk.y += walk.strideY;
        const std::uint32_t* upper = walk.corner + (y >> kFixedBits) * walk.pitch + (x >> kFixedBits);
        const std::uint32_t* lower = y < walk.lastY ? upper + walk.pitch : upper;
        const int right = x < walk.lastX;
        const Quad around{upper[0], upper[right], lower[0], lower[right]};
        const Pair sides = weighted(firstPair(around), secondPair(around), fractionOf(y));
        const Pair mixed =
            weighted(sides, __builtin_shufflevector(sides, sides, 4, 5, 6, 7, 0, 1, 2, 3), fractionOf(x));
        sample = join(mixed, mixed)[0];
    }
}

/// A level walk stays between the same two rows, so it takes its samples two at a time and needs no clamping
/// away from the ends.
[[gnu::always_inline]] inline void sampleLevel(Walk walk, std::span<std::uint32_t> row) {
    const std::int64_t y = within(walk.y, walk.lastY);
    const std::uint32_t* upper = walk.corner + (y >> kFixedBits) * walk.pitch;
    const std::uint32_t* lower = y < walk.lastY ? upper + walk.pitch : upper;
    const Pair down = fractionOf(y);
    const auto neighbours = [](const std::uint32_t* pixels, std::int64_t x) {
        std::uint64_t both;
        std::memcpy(&both, pixels + (x >> kFixedBits), sizeof both);
        return firstPair(Quad(Halves{both, 0}));
    };
    const auto isInner = [last = walk.lastX](std::int64_t x) { return x >= 0 && x < last; };
    for (std::size_t i = 0; i < row.size(); i += 2, walk.x += 2 * walk.strideX) {
        const std::int64_t x = walk.x, nextX = x + walk.strideX;
        if (i + 1 == row.size() || !isInner(x) || !isInner(nextX)) {
            sampleAnyWay(walk, row.subspan(i, std::min<std::size_t>(2, row.size() - i)));
            continue;
        }
        const auto first = Halves(weighted(neighbours(upper, x), neighbours(lower, x), down));
        const auto second = Halves(weighted(neighbours(upper, nextX), neighbours(lower, nextX), down));
        const Halves across{Halves(fractionOf(x))[0], Halves(fractionOf(nextX))[0]};
        const Pair mixed = weighted(Pair(Halves{first[0], second[0]}), Pair(Halves{first[1], second[1]}), Pair(across));
        const Quad samples = join(mixed, mixed);
        std::memcpy(&row[i], &samples, 2 * sizeof row[i]);
    }
}

}  // namespace

// Where the processor has wide registers, these take four pixels at a time in one of them.

[[gnu::target_clones("avx2", "default")]] void blendRow(std::span<const std::uint32_t> source, std::uint32_t* target,
                                                        Color tint) {
    const Channels weights = asWeight(Channels{tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a, tint.b,
                                               tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a});
    const bool untinted = tint == kWhite;
    const std::uint32_t* from = source.data();
    std::size_t left = source.size();
    for (; left >= 4; left -= 4, from += 4, target += 4) {
        Halves quad;
        std::memcpy(&quad, from, sizeof quad);
        if (untinted && (quad[0] & quad[1] & kBothAlphas) == kBothAlphas) {
            std::memcpy(target, &quad, sizeof quad);
        } else if ((quad[0] | quad[1]) != 0) {
            blendQuad(from, target, 4, weights);
        }
    }
    for (; left > 0; --left)
        blendQuad(from++, target++, 1, weights);
}

[[gnu::target_clones("avx2", "default")]] void sampleRow(const SDL_Surface& surface, const PixelRect& area, Vec2 start,
                                                         Vec2 stride, std::span<std::uint32_t> row) {
    const Walk walk{.corner = rowOf(surface, area.y) + area.x,
                    .pitch = surface.pitch / 4,
                    .x = toFixed(start.x - 0.5f),
                    .strideX = toFixed(stride.x),
                    .lastX = toFixed(area.width - 1),
                    .y = toFixed(start.y - 0.5f),
                    .strideY = toFixed(stride.y),
                    .lastY = toFixed(area.height - 1)};
    if (walk.strideY == 0) {
        sampleLevel(walk, row);
    } else {
        sampleAnyWay(walk, row);
    }
}

}  // namespace vorpa
