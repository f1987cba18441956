#include "Engine/Graphics/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <SDL_ttf.h>

#include "Engine/Graphics/Pixels.h"
#include "Engine/Graphics/Texture.h"

namespace vorpa {

namespace {

/// Fonts disagree widely on their own line spacing, so all get the same.
constexpr float kLineSpacing = 1.2f;

}  // namespace

struct TrueTypeFont::Face {
    Face(std::shared_ptr<const std::string> bytes, int size) : file(std::move(bytes)) {
        TTF_Init();
        font = TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1, size);
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    ~Face() {
        TTF_CloseFont(font);
        TTF_Quit();
    }

    std::shared_ptr<const std::string> file;
    TTF_Font* font = nullptr;
};

std::shared_ptr<Font> TrueTypeFont::open(std::shared_ptr<const std::string> file, int size) {
    auto font = std::make_shared<TrueTypeFont>(std::move(file), size);
    return font->_face->font ? font : nullptr;
}

TrueTypeFont::TrueTypeFont(std::shared_ptr<const std::string> file, int size)
    : _face(std::make_unique<Face>(std::move(file), size)), _size(size) {}

TrueTypeFont::~TrueTypeFont() = default;

float TrueTypeFont::lineHeight() const {
    return std::round(_size * kLineSpacing);
}

float TrueTypeFont::kerning(char32_t previous, char32_t letter) {
    // The library loads both glyphs to answer, which costs more than laying out the rest of the line. The pairs of
    // figures have a place of their own, so that a counting figure, laid out anew each step, allocates nothing.
    const std::size_t first = kFigureLetters.find(previous);
    const std::size_t second = kFigureLetters.find(letter);
    if (first != std::u32string_view::npos && second != std::u32string_view::npos) {
        std::optional<int>& known = _figureKernings[first * kFigureLetters.size() + second];
        if (!known) known = TTF_GetFontKerningSizeGlyphs32(_face->font, previous, letter);
        return static_cast<float>(*known);
    }
    const std::uint64_t pair = std::uint64_t{previous} << 32 | letter;
    const auto [known, isNew] = _kernings.try_emplace(pair);
    if (isNew) known->second = TTF_GetFontKerningSizeGlyphs32(_face->font, previous, letter);
    return static_cast<float>(known->second);
}

const Glyph* TrueTypeFont::glyph(char32_t letter, int outline) {
    // A figure that counts or ticks soon shows every digit, and the marks that group them once it grows, so the first
    // of them drawn brings them all, and the count renders nothing while it runs.
    if (kFigureLetters.find(letter) != std::u32string_view::npos && !_glyphs.contains({letter, outline})) {
        for (const char32_t figureLetter : kFigureLetters)
            cached(figureLetter, outline);
    }
    const Glyph& found = cached(letter, outline);
    return found.frame ? &found : nullptr;
}

const Glyph& TrueTypeFont::cached(char32_t letter, int outline) {
    const auto [entry, isNew] = _glyphs.try_emplace({letter, outline});
    if (isNew) entry->second = render(letter, outline);
    return entry->second;
}

const TrueTypeFont::Metrics& TrueTypeFont::metrics(char32_t letter) {
    const auto [entry, isNew] = _metrics.try_emplace(letter);
    Metrics& found = entry->second;
    if (isNew) TTF_GlyphMetrics32(_face->font, letter, &found.left, nullptr, nullptr, &found.top, &found.advance);
    return found;
}

Glyph TrueTypeFont::render(char32_t letter, int outline) {
    // Capitals and digits stand in the middle of the line, so that a centred label looks centred.
    const float baseline = std::round((lineHeight() + metrics('H').top) / 2);
    const Metrics& measured = metrics(letter);
    const Vec2 offset{std::min(0, measured.left) - outline,
                      baseline - std::max(TTF_FontAscent(_face->font), measured.top) - outline};

    if (outline > 0) TTF_SetFontOutline(_face->font, outline);
    auto pixels =
        std::make_unique<Pixels>(Surface{TTF_RenderGlyph32_Blended(_face->font, letter, {255, 255, 255, 255})});
    if (outline > 0) TTF_SetFontOutline(_face->font, 0);
    const SDL_Surface* surface = pixels->surface.get();
    if (!surface) return {};
    // Measured now, as a painter would when the glyph is first drawn, so that a count that shows new digits draws them
    // without allocating.
    pixels->coverage({0, 0, surface->w, surface->h});
    return {SpriteFrame::whole(std::make_shared<Texture>("", surface->w, surface->h, std::move(pixels))), offset};
}

}  // namespace vorpa
