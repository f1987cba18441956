#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Graphics/Canvas.h"
#include "Engine/Graphics/Font.h"

namespace vorpa {

/// A text broken into lines and measured.
class TextBlock {
public:
    /// Room for the letters of a figure, so that one that changes as it counts allocates nothing.
    static constexpr std::size_t kRoomForAFigure = 24;

    TextBlock();
    /// Bytes that are not UTF-8 become question marks, and control characters other than a line feed are dropped.
    void setText(std::string_view utf8);
    /// Breaks lines at spaces to keep them within `wrapWidth`, unless that is 0. The font may be null.
    void layOut(std::shared_ptr<Font> font, float scale, float wrapWidth);
    void shrinkBy(float factor) { _scale *= factor; }

    Size size() const;
    /// Draws the letters, or their rims. `align` is 0 for flush left and 1 for flush right.
    void draw(Canvas& canvas, const Transform& toWorld, Vec2 topLeft, float align, int outline, Color tint) const;

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
    };

    Line placeLine(std::size_t begin, float maxWidth);

    std::u32string _letters;
    std::vector<float> _pens;  ///< where each letter starts in its line
    std::vector<Line> _lines;
    std::shared_ptr<Font> _font;
    float _scale = 1;
    float _width = 0;  ///< unscaled, like the pens and the lines
};

}  // namespace vorpa
