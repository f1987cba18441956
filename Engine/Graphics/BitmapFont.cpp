/*
 * Reads a text font description line by line into pages, letters and kernings, then answers
 * questions about single letters and pairs. The kind of a line is told by its first word, and
 * other lines are skipped.
 */
#include "Engine/Graphics/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/PictureCache.h"

namespace vorpa {

namespace {

constexpr int kLargestNumber = 0x10ffff;
constexpr float kSpaceWidth = 0.3f;  // of the size, in a font without a space

/// What follows ` key=` in a line, without its quotes.
std::string_view field(std::string_view line, std::string_view key) {
    // The space in front makes the key match whole, so `size` is not found inside `fontsize=`.
    const std::size_t at = line.find(fmt::format(" {}=", key));
    if (at == std::string_view::npos) return {};
    const std::string_view rest = line.substr(at + key.size() + 2);
    // A quoted value may contain spaces; a bare one ends at a space or a carriage return.
    return rest.starts_with('"') ? rest.substr(1, rest.find('"', 1) - 1) : rest.substr(0, rest.find_first_of(" \r"));
}

}  // namespace

std::shared_ptr<Font> BitmapFont::parse(std::string_view path, std::string_view text) {
    auto font = std::make_shared<BitmapFont>();
    font->_path = path;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final newline `find` gives `npos`, which the minimum turns into the end of the
        // text, so the last line is read too.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        font->readLine(text.substr(start, end - start));
        start = end + 1;
    }
    // A font needs a positive line height and at least one letter; otherwise the caller gets null.
    return font->_lineHeight > 0 && !font->_letters.empty() ? font : nullptr;
}

void BitmapFont::readLine(std::string_view line) {
    const auto number = [line](std::string_view key) {
        const std::string_view digits = field(line, key);
        // Stays 0 when the key is missing or its value does not start with a number.
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return std::clamp(value, -kLargestNumber, kLargestNumber);
    };
    if (line.starts_with("info ")) {
        // The size may be written as a negative number; only its magnitude counts.
        _size = std::abs(number("size"));
    } else if (line.starts_with("common ")) {
        _lineHeight = number("lineHeight");
    } else if (line.starts_with("page ")) {
        const auto picture = std::filesystem::path{_path}.replace_filename(field(line, "file"));
        // The picture is looked for beside the font file, whatever the working directory.
        _pages[number("id")] = SpriteFrame::whole(pictures().texture(picture.string()));
    } else if (line.starts_with("char ")) {
        const PixelRect area{number("x"), number("y"), number("width"), number("height")};
        // Crops from the page at once, so a `page` line must come before the `char` lines that use
        // it.
        const Glyph glyph{_pages[number("page")].cropped(area), {number("xoffset"), number("yoffset")}};
        _letters[number("id")] = {glyph, static_cast<float>(number("xadvance"))};
    } else if (line.starts_with("kerning ")) {
        _kernings[{number("first"), number("second")}] = number("amount");
    }
}

float BitmapFont::advance(char32_t letter) {
    if (const auto found = _letters.find(letter); found != _letters.end()) return found->second.advance;
    if (letter == ' ') return size() * kSpaceWidth;
    logging::warn("The font \"{}\" lacks the letter U+{:04X}", _path, static_cast<std::uint32_t>(letter));
    // Indexing stores a blank entry, so the warning comes once for each missing letter.
    return _letters[letter].advance;
}

float BitmapFont::kerning(char32_t previous, char32_t letter) {
    const auto found = _kernings.find({previous, letter});
    return found == _kernings.end() ? 0 : found->second;
}

const Glyph* BitmapFont::glyph(char32_t letter, int outline) {
    const auto found = _letters.find(letter);
    // Gives null for any outline above 0, even when the letter exists. A missing letter also gives
    // null until `advance()` has stored its blank entry.
    return outline > 0 || found == _letters.end() ? nullptr : &found->second.glyph;
}

}  // namespace vorpa
