#pragma once

#include <compare>
#include <memory>

#include "Engine/Base/Geometry.h"

namespace vorpa {

class Texture;

/// Whole pixels, counted from the top left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    PixelRect intersection(const PixelRect& other) const;
    auto operator<=>(const PixelRect&) const = default;
};

/// A picture: a texture or a part of one. False when there is none.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    PixelRect area;

    /// No picture for a null texture.
    static SpriteFrame whole(std::shared_ptr<Texture> texture);

    explicit operator bool() const { return texture != nullptr; }
    Size size() const { return {area.width, area.height}; }
    /// What lies of this picture in `part`, which is counted from the picture's own top left corner.
    SpriteFrame cropped(const PixelRect& part) const;
};

}  // namespace vorpa
