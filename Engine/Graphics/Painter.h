#pragma once

#include "Engine/Graphics/Canvas.h"

namespace vorpa {

/// Puts what a canvas is given on a target. It works in the target's pixels, with y down.
class Painter {
public:
    virtual ~Painter() = default;

    /// `toPixels` maps the picture's own pixels, counted from its top left corner.
    virtual void drawPicture(const SpriteFrame& frame, const Transform& toPixels, Color tint, Blend blend) = 0;
    /// `area` lies inside the clip.
    virtual void fillRect(const PixelRect& area, Color color) = 0;
    virtual void fillTriangles(std::span<const Vertex> vertices) = 0;
    virtual void setClip(const PixelRect& clip) = 0;
    /// Ends a frame: whatever the painter held back is on its target after this.
    virtual void finish() {}
};

/// The pixels whose centres lie in `rect`.
PixelRect pixelsOf(const Rect& rect);

/// A tint as it applies to premultiplied pixels. Added light is colour that covers nothing.
constexpr Color premultiplied(Color tint, Blend blend) {
    return tint * Color{tint.a, tint.a, tint.a, blend == Blend::Additive ? std::uint8_t{0} : std::uint8_t{255}};
}

}  // namespace vorpa
