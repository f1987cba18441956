#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Graphics/Font.h"

namespace vorpa {

/// A ".ttf" file at one size. Each letter is measured once, and rendered once when it is first drawn; the digits and
/// the marks that group them are rendered together.
class TrueTypeFont : public Font {
public:
    /// Null if `file` holds no font.
    static std::shared_ptr<Font> open(std::shared_ptr<const std::string> file, int size);

    TrueTypeFont(std::shared_ptr<const std::string> file, int size);
    ~TrueTypeFont() override;

    float size() const override { return _size; }
    float lineHeight() const override;
    float advance(char32_t letter) override { return metrics(letter).advance; }
    float kerning(char32_t previous, char32_t letter) override;
    const Glyph* glyph(char32_t letter, int outline) override;

private:
    /// The digits and the marks that group them.
    static constexpr std::u32string_view kFigureLetters = U"0123456789,.";

    struct Face;
    struct Metrics {
        int left = 0;
        int top = 0;
        int advance = 0;
    };

    const Metrics& metrics(char32_t letter);
    /// Rendered when first asked for.
    const Glyph& cached(char32_t letter, int outline);
    Glyph render(char32_t letter, int outline);

    std::unique_ptr<Face> _face;
    int _size;
    std::unordered_map<char32_t, Metrics> _metrics;
    std::unordered_map<std::uint64_t, int> _kernings;  ///< by the pair of letters
    std::array<std::optional<int>, kFigureLetters.size() * kFigureLetters.size()> _figureKernings;
    std::map<std::pair<char32_t, int>, Glyph> _glyphs;
};

}  // namespace vorpa
