/*
 * Paints many small pictures, packs them onto one texture and writes the index that tells a reader
 * where each one lies. Sheets get a plist of named frames, bitmap fonts a text index with metrics,
 * and contact sheets need no index, as they are meant for the eye. `pack` returns places in the
 * order of the pictures it was given, and both index writers rely on that by counting along with
 * the pictures.
 */
#include "Tools/Bake/Art/Atlas.h"

#include <cmath>
#include <numeric>

#include <glib.h>

#include "Tools/Bake/Art/Painter.h"
#include "Tools/Bake/Art/Shapes.h"
#include "Tools/Bake/Art/Typesetter.h"

namespace vorpa::bake {
namespace {

// Empty pixels between neighbours and along the edges.
constexpr int kPadding = 2;

struct Place {
    int x = 0;
    int y = 0;
};

struct Packing {
    Bitmap texture;
    std::vector<Place> places;
};

/// Fills rows from the top, aiming at a square.
Packing pack(const std::vector<Bitmap>& pictures) {
    double area = 0;
    int width = 0;
    for (const Bitmap& picture : pictures) {
        area += (picture.width() + kPadding) * (picture.height() + kPadding);
        // Room for the widest picture with padding on both sides, so a picture at the start of a
        // row fits. The first one therefore does not wrap while `height` is still 0.
        width = std::max(width, picture.width() + 2 * kPadding);
    }
    width = std::max(width, static_cast<int>(std::sqrt(area) * 1.3));

    std::vector<Place> places;
    Place next{kPadding, kPadding};
    int height = 0;
    for (const Bitmap& picture : pictures) {
        // `height` already includes the padding under the tallest picture so far, so the new row
        // touches nothing above it.
        if (next.x + picture.width() + kPadding > width) next = {kPadding, height};
        places.push_back(next);
        next.x += picture.width() + kPadding;
        height = std::max(height, next.y + picture.height() + kPadding);
    }
    Bitmap texture(width, height);
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        texture.paste(pictures[index], places[index].x, places[index].y);
    }
    return {texture, places};
}

std::string escaped(const std::string& text) {
    // GLib allocates the escaped text, which must go back through `g_free`. The return value is
    // copied from it before that happens.
    const std::unique_ptr<char, decltype(&g_free)> markup(g_markup_escape_text(text.c_str(), -1), g_free);
    return markup.get();
}

std::vector<std::string> charactersOf(const Value& font) {
    std::vector<std::string> characters;
    if (!font.contains("chars")) {
        // Without "chars" a font gets the 95 printable ASCII characters, from the space to the
        // tilde.
        for (char character = ' '; character <= '~'; ++character) {
            characters.emplace_back(1, character);
        }
        return characters;
    }
    const std::string text = toText(font["chars"]);
    // Steps by code points and not by bytes, so a character of several bytes stays in one piece.
    for (const char* start = text.c_str(); *start != '\0'; start = g_utf8_next_char(start)) {
        characters.emplace_back(start, g_utf8_next_char(start) - start);
    }
    return characters;
}

}  // namespace

Atlas makeSheet(const Value& sheet, const std::string& textureName) {
    requireKnownKeys(sheet, "a sheet", "frames");
    const Value frames = merged(member(sheet, "frames"));
    std::vector<Bitmap> pictures;
    for (const Value& frame : frames) {
        pictures.push_back(paintPicture(frame));
    }
    const auto [texture, places] = pack(pictures);

    std::string index = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>texture</key><string>{}</string>\n<key>frames</key>\n<dict>\n",
        escaped(textureName));
    // Walks the frames in the same order as the painting loop above, so that `number` finds each
    // frame's own place and picture.
    std::size_t number = 0;
    for (const auto& frame : frames.items()) {
        index += fmt::format(
            "<key>{}</key><dict><key>x</key><integer>{}</integer><key>y</key><integer>{}</integer>"
            "<key>width</key><integer>{}</integer><key>height</key><integer>{}</integer></dict>\n",
            escaped(frame.key()), places[number].x, places[number].y, pictures[number].width(),
            pictures[number].height());
        ++number;
    }
    return {index + "</dict>\n</dict>\n</plist>\n", texture};
}

Atlas makeBitmapFont(const Value& font, const std::string& textureName) {
    const std::vector<std::string> characters = charactersOf(font);
    Value style = font;
    // `paintPicture` checks the keys of a picture, so those that concern the font as a whole are
    // taken out first.
    style.erase("chars");
    style.erase("spacing");
    std::vector<Bitmap> glyphs;
    for (const std::string& character : characters) {
        style["text"] = character;
        glyphs.push_back(paintPicture(style));
    }
    const auto [texture, places] = pack(glyphs);

    const double size = fontSizeOf(font);
    const double spacing = numberOr(font, "spacing", 0);
    // About 1.2 times the size and even by construction, so that its half is exact: size 40 gives
    // 2 * 24 = 48. The base lies half a capital's height below the middle, which centres capitals
    // in the line.
    const long lineHeight = 2 * std::lround(size * 0.6);
    std::string index = fmt::format(
        "info face=\"{}\" size={}\ncommon lineHeight={} base={} scaleW={} scaleH={} pages=1\n"
        "page id=0 file=\"{}\"\nchars count={}\n",
        fontOf(font), std::lround(size), lineHeight, lineHeight / 2 + std::lround(capHeight(fontOf(font)) * size / 2),
        texture.width(), texture.height(), textureName, glyphs.size());
    for (std::size_t number = 0; number < glyphs.size(); ++number) {
        const Bitmap& glyph = glyphs[number];
        const TextLine line = setLine(characters[number], fontOf(font));
        // The type's measures are fractions of the font size. A glyph's picture can be wider than
        // its ink because of outlines and shadows, so it is placed by its centre, and half of the
        // spacing falls on each side. Ink from 0.1 to 0.6 at size 40 with spacing 2 has its centre
        // at 15, so a picture 26 wide gets an xoffset of 2.
        const double centre = (line.ink.x + line.ink.width / 2) * size + spacing / 2;
        index += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page=0\n",
                             g_utf8_get_char(characters[number].c_str()), places[number].x, places[number].y,
                             glyph.width(), glyph.height(), std::lround(centre - glyph.width() / 2.0),
                             (lineHeight - glyph.height()) / 2, std::lround(line.advance * size + spacing));
    }
    return {index, texture};
}

// Builds a card for each picture, with the caption under it, and packs the cards. A picture of 40
// by 30 gets a card of 90 by 50, itself at x 25 and the caption at y 30.
Bitmap makeContactSheet(const std::vector<std::pair<std::string, Bitmap>>& pictures) {
    constexpr int kCaptionHeight = 20;
    constexpr int kLeastWidth = 90;
    std::vector<Bitmap> cards;
    for (const auto& [name, picture] : pictures) {
        const int width = std::max(picture.width(), kLeastWidth);
        const int height = picture.height() + kCaptionHeight;
        const Value caption = {{"text", name},
                               {"font", "plain"},
                               {"fontSize", 12},
                               {"maxWidth", width},
                               {"size", {width, kCaptionHeight}}};
        Bitmap card = paintPicture({{"rect", {width, height}}, {"size", {width, height}}, {"fill", "#3b4660"}});
        card.paste(picture, (width - picture.width()) / 2, 0);
        card.paste(paintPicture(caption), 0, picture.height());
        cards.push_back(card);
    }
    // Cards of like height share rows, which wastes less room, and those of equal height keep
    // their order.
    std::ranges::stable_sort(cards, {}, &Bitmap::height);
    const Bitmap packed = pack(cards).texture;
    // The packed texture is transparent between the cards, so it is laid over a dark ground.
    Bitmap sheet = paintPicture({{"rect", {packed.width(), packed.height()}}, {"fill", "#1c2130"}});
    sheet.paste(packed, 0, 0);
    return sheet;
}

}  // namespace vorpa::bake
