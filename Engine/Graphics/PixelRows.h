#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Engine/Graphics/Pixels.h"

namespace vorpa {

/// Lays premultiplied pixels, seen through a premultiplied tint, over as many pixels of `target`.
void blendRow(std::span<const std::uint32_t> source, std::uint32_t* target, Color tint);

/// Lays a premultiplied colour over `count` pixels of `target`, as `blendRow` lays white pixels seen through it.
void fillRow(std::uint32_t* target, std::size_t count, Color color);

/// What is known of a picture's pixels that lets a turned walk through them take far fewer steps, to the same bits.
struct Shortcuts {
    /// The one channel of a picture whose every pixel is white seen through its own alpha, as the rays of light that
    /// are tinted as they are drawn, row by row, two bytes a pixel: its own level and the level of the pixel below it
    /// (on the last row, its own again), so that the four levels around a sample lie in one word; none unless it is so.
    std::vector<std::uint8_t> levels;
    int width = 0;
    /// The colour of each row, where every row is of one colour, as a payline's is along its length; none unless it
    /// is so.
    std::vector<std::uint32_t> rowColours;

    /// Null where there is no shortcut through `surface`.
    static std::unique_ptr<Shortcuts> of(const SDL_Surface& surface);
};

/// Where the samples of an upright row fall among a picture's columns, and their weights, kept for the rows that are
/// sampled alike, as every row of an upright picture is, so that they are worked out once.
struct SampledColumns {
    /// Room for rows of as many samples.
    explicit SampledColumns(std::size_t samples) : places((samples / 8 + 1) * kGroup) {}

    /// The walk across the columns, in fixed point.
    struct Walk {
        std::int64_t start = 0, stride = 0, last = -1;
        std::size_t count = 0;
        bool operator==(const Walk&) const = default;
    };
    Walk along;
    /// For each eight samples, eight offsets, eight weights, and the first of the run of pixels that holds them or -1.
    static constexpr std::size_t kGroup = 24;
    std::vector<std::int32_t> places;
};

/// Fills `row` with filtered samples of `area`, taken from `start` in strides of `stride`, both in the area's pixels.
/// Every sample lies within the area, but for rounding. A row of samples at one height may mix the area's rows
/// into `scratch` first, and keep where its samples fall in `plan`, where given, for the next row. A turned walk takes
/// the `shortcuts` through the surface, where given.
void sampleRow(const SDL_Surface& surface, const PixelRect& area, Vec2 start, Vec2 stride, std::span<std::uint32_t> row,
               std::span<std::uint32_t> scratch, const Shortcuts* shortcuts = nullptr, SampledColumns* plan = nullptr);

}  // namespace vorpa
