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

/// The one channel of a picture whose every pixel is white seen through its own alpha, as the rays and lines of light
/// that are tinted as they are drawn: a byte a pixel, which samples to the same bits as the whole pixels in far fewer
/// steps.
struct GreyLevels {
    int width = 0;
    std::vector<std::uint8_t> levels;  ///< row by row

    /// Null unless every pixel of `surface` has the same value in each of its channels.
    static std::unique_ptr<GreyLevels> of(const SDL_Surface& surface);
};

/// Fills `row` with filtered samples of `area`, taken from `start` in strides of `stride`, both in the area's pixels.
/// Every sample lies within the area, but for rounding. A row of samples at one height may mix the area's rows
/// into `scratch` first. A turned walk takes its samples from `grey`, where given, the surface's levels.
void sampleRow(const SDL_Surface& surface, const PixelRect& area, Vec2 start, Vec2 stride, std::span<std::uint32_t> row,
               std::span<std::uint32_t> scratch, const GreyLevels* grey = nullptr);

}  // namespace vorpa
