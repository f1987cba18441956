#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Graphics/Font.h"

namespace vorpa {

/// A ".fnt" file in its text form, with its pictures.
class BitmapFont : public Font {
public:
    /// Null if `text`, the content of the file at `path`, holds no font.
    static std::shared_ptr<Font> parse(std::string_view path, std::string_view text);

    float size() const override { return _size > 0 ? _size : _lineHeight; }
    float lineHeight() const override { return _lineHeight; }
    /// Warns once of a letter that the font lacks.
    float advance(char32_t letter) override;
    float kerning(char32_t previous, char32_t letter) override;
    const Glyph* glyph(char32_t letter, int outline) override;

private:
    struct Letter {
        Glyph glyph;
        float advance = 0;
    };

    void readLine(std::string_view line);

    std::string _path;
    int _size = 0;
    int _lineHeight = 0;
    std::map<int, SpriteFrame> _pages;
    std::unordered_map<char32_t, Letter> _letters;
    std::map<std::pair<char32_t, char32_t>, int> _kernings;
};

}  // namespace vorpa
