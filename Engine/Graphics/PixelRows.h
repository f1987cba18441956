#pragma once

#include <cstdint>
#include <span>

#include "Engine/Graphics/Pixels.h"

namespace vorpa {

/// Lays premultiplied pixels, seen through a premultiplied tint, over as many pixels of `target`.
void blendRow(std::span<const std::uint32_t> source, std::uint32_t* target, Color tint);

/// Lays a premultiplied colour over `count` pixels of `target`, as `blendRow` lays white pixels seen through it.
void fillRow(std::uint32_t* target, std::size_t count, Color color);

/// Fills `row` with filtered samples of `area`, taken from `start` in strides of `stride`, both in the area's pixels.
/// Every sample lies within the area, but for rounding. A row of samples at one height may mix the area's rows
/// into `scratch` first.
void sampleRow(const SDL_Surface& surface, const PixelRect& area, Vec2 start, Vec2 stride, std::span<std::uint32_t> row,
               std::span<std::uint32_t> scratch);

}  // namespace vorpa
