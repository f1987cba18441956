/*
 * Decodes UTF-8 into letters, breaks them into lines and draws them glyph by glyph. New text
 * discards the lines, so it must be laid out again before it has a size or draws anything. Pens
 * and widths are kept unscaled; measuring and drawing apply the scale, so shrinking takes effect
 * without a new layout.
 */
#include "Engine/Graphics/TextBlock.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vorpa {

namespace {

/// Takes one letter off the front of `text`.
char32_t takeLetter(std::string_view& text) {
    const auto take = [&text] {
        const auto byte = static_cast<std::uint8_t>(text.front());
        text.remove_prefix(1);
        return byte;
    };
    const std::uint8_t lead = take();
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return '?';
    // Keeps the lead byte's payload bits: E2 82 AC starts with three ones, so the mask 0x0f leaves
    // 2, and the loop builds 0x20AC.
    char32_t letter = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is not taken, so C3 41 gives a question mark and then
        // A.
        if (text.empty() || (text.front() & 0xc0) != 0x80) return '?';
        letter = letter << 6 | (take() & 0x3f);
    }
    const bool isSurrogate = letter >= 0xd800 && letter <= 0xdfff;
    return letter < 0x80 || letter > 0x10ffff || isSurrogate ? '?' : letter;
}

}  // namespace

TextBlock::TextBlock() {
    _letters.reserve(kRoomForAFigure);
    _pens.reserve(kRoomForAFigure);
}

void TextBlock::setText(std::string_view utf8) {
    _letters.clear();
    _lines.clear();
    while (!utf8.empty()) {
        const char32_t letter = takeLetter(utf8);
        if (letter >= ' ' || letter == '\n') _letters.push_back(letter);
    }
    _pens.resize(_letters.size());
}

void TextBlock::layOut(std::shared_ptr<Font> font, float scale, float wrapWidth) {
    _font = std::move(font);
    _scale = scale;
    _width = 0;
    _lines.clear();
    if (!_font) return;
    // The next line starts past the space or line feed that ended this one.
    for (std::size_t begin = 0; begin < _letters.size(); begin = _lines.back().end + 1) {
        _lines.push_back(placeLine(begin, wrapWidth > 0 ? wrapWidth / scale : INFINITY));
        _width = std::max(_width, _lines.back().width);
    }
}

TextBlock::Line TextBlock::placeLine(std::size_t begin, float maxWidth) {
    Line line{begin, begin};
    Line toLastSpace = line;
    for (; line.end < _letters.size() && _letters[line.end] != '\n'; ++line.end) {
        const char32_t letter = _letters[line.end];
        // Saved before the space is added, so a line broken here is measured without it.
        if (letter == ' ') toLastSpace = line;
        if (line.end > begin) line.width += _font->kerning(_letters[line.end - 1], letter);
        _pens[line.end] = line.width;
        line.width += _font->advance(letter);
        // A word with no space before it in the line runs past the width rather than being split.
        if (line.width > maxWidth && toLastSpace.end > begin) return toLastSpace;
    }
    return line;
}

Size TextBlock::size() const {
    if (_lines.empty()) return {};
    return {_width * _scale, _lines.size() * _font->lineHeight() * _scale};
}

void TextBlock::draw(Canvas& canvas, const Transform& toWorld, Vec2 topLeft, float align, int outline,
                     Color tint) const {
    const Transform blockToWorld = toWorld * Transform{{_scale, 0}, {0, _scale}, topLeft};
    float lineTop = 0;
    for (const Line& line : _lines) {
        // In a block 100 wide, a line of 60 starts at 20 when `align` is 0.5.
        const float indent = std::round((_width - line.width) * align);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph* glyph = _letters[i] == ' ' ? nullptr : _font->glyph(_letters[i], outline);
            if (!glyph) continue;
            const Size size = glyph->frame.size();
            const Vec2 corner{indent + _pens[i] + glyph->offset.x, lineTop - glyph->offset.y - size.height};
            canvas.drawPicture(glyph->frame, {corner, size}, blockToWorld, tint);
        }
        lineTop -= _font->lineHeight();
    }
}

}  // namespace vorpa
