#pragma once

#include "Engine/Graphics/SpriteFrame.h"

namespace vorpa {

struct Glyph {
    SpriteFrame frame;
    Vec2 offset;  ///< of its top left corner from the pen at the top of the line, with y down
};

/// A typeface at one size.
class Font {
public:
    virtual ~Font() = default;

    virtual float size() const = 0;
    virtual float lineHeight() const = 0;
    virtual float advance(char32_t letter) = 0;
    virtual float kerning(char32_t previous, char32_t letter) = 0;
    /// The letter itself, or with an `outline` above 0 the rim to draw behind it. Null if there is nothing to draw.
    virtual const Glyph* glyph(char32_t letter, int outline) = 0;
};

}  // namespace vorpa
