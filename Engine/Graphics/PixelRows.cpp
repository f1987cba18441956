#include "Engine/Graphics/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

namespace vorpa {

namespace {

// The compiler's portable vectors: four pixels as they lie in memory, and two pixels with room to multiply.
using Quad = std::uint32_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Pair = std::uint16_t __attribute__((vector_size(16)));
using SignedPair = std::int16_t __attribute__((vector_size(16)));

constexpr int kFixedBits = 16;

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
[[gnu::always_inline]] inline Pair asWeight(Pair channels) {
    return channels + (channels >> 7);
}

[[gnu::always_inline]] inline Pair weighted(Pair from, Pair to, std::uint16_t weight) {
    return ((from << 8) + (to - from) * weight) >> 8;
}

[[gnu::always_inline]] inline Pair over(Pair source, Pair target) {
    const Pair alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7);
    const auto sum = SignedPair(source + (target * (256 - asWeight(alpha)) >> 8));
    const SignedPair full = SignedPair{} + 255;
    return Pair(sum < full ? sum : full);
}

/// Blends `count` pixels, four at most.
[[gnu::always_inline]] inline void blendQuad(const std::uint32_t* source, std::uint32_t* target, std::size_t count,
                                             Pair tint) {
    Quad front{}, back{};
    std::memcpy(&front, source, count * sizeof *source);
    std::memcpy(&back, target, count * sizeof *target);
    back = join(over(firstPair(front) * tint >> 8, firstPair(back)),
                over(secondPair(front) * tint >> 8, secondPair(back)));
    std::memcpy(target, &back, count * sizeof *target);
}

std::int64_t toFixed(float value) {
    return std::llround(value * (1 << kFixedBits));
}

}  // namespace

void blendRow(std::span<const std::uint32_t> source, std::uint32_t* target, Color tint) {
    const Pair weights = asWeight(Pair{tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a});
    const std::uint32_t* from = source.data();
    std::size_t left = source.size();
    for (; left >= 4; left -= 4, from += 4, target += 4)
        blendQuad(from, target, 4, weights);
    for (; left > 0; --left)
        blendQuad(from++, target++, 1, weights);
}

void sampleRow(const SDL_Surface& surface, const PixelRect& area, Vec2 start, Vec2 stride,
               std::span<std::uint32_t> row) {
    const std::uint32_t* corner = rowOf(surface, area.y) + area.x;
    const std::int64_t pitch = surface.pitch / 4;
    const std::int64_t lastX = toFixed(area.width - 1), lastY = toFixed(area.height - 1);
    const std::int64_t strideX = toFixed(stride.x), strideY = toFixed(stride.y);
    std::int64_t nextX = toFixed(start.x - 0.5f), nextY = toFixed(start.y - 0.5f);
    for (std::uint32_t& sample : row) {
        const std::int64_t x = nextX < 0 ? 0 : nextX > lastX ? lastX : nextX;
        const std::int64_t y = nextY < 0 ? 0 : nextY > lastY ? lastY : nextY;
        nextX += strideX;
        nextY += strideY;
        const std::uint32_t* upper = corner + (y >> kFixedBits) * pitch + (x >> kFixedBits);
        const std::uint32_t* lower = y < lastY ? upper + pitch : upper;
        const int right = x < lastX;
        const Quad around{upper[0], upper[right], lower[0], lower[right]};
        const Pair sides = weighted(firstPair(around), secondPair(around), y >> 8 & 0xff);
        const Pair swapped = __builtin_shufflevector(sides, sides, 4, 5, 6, 7, 0, 1, 2, 3);
        const Pair mixed = weighted(sides, swapped, x >> 8 & 0xff);
        sample = join(mixed, mixed)[0];
    }
}

}  // namespace vorpa
