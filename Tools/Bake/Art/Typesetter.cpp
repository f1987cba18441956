/*
 * Lays text out with Pango and hands it back as an outline at font size 1 or, for emoji, as a
 * bitmap; it also finds a face's file through fontconfig. setLine and renderMotif share layOut,
 * whose one Pango context is guarded by fontMutex. The public functions take that lock themselves,
 * except capHeight, which gets it through setLine: the mutex is not recursive, so it must not be
 * locked twice.
 */
#include "Tools/Bake/Art/Typesetter.h"

#include <mutex>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

struct Face {
    std::string_view name;
    const char* family;
    bool bold;
};

constexpr Face kFaces[] = {
    {"title", "League Spartan", true}, {"script", "Lobster Two", true},     {"numbers", "Bebas Neue", true},
    {"bold", "Liberation Sans", true}, {"plain", "Liberation Sans", false},
};
// Kept out of kFaces, so text cannot ask for it by name.
constexpr Face kMotifFace{"motif", "Noto Color Emoji", false};
constexpr double kMotifSize = 109;
// Cancels out of the result, as setLine divides by it.
constexpr double kOutlineSize = 512;

// Pango's font map serves one thread at a time.
std::mutex fontMutex;

const Face& findFace(std::string_view name) {
    const auto* face = std::ranges::find(kFaces, name, &Face::name);
    if (face == std::end(kFaces)) fail("unknown font '{}' (known: title script numbers bold plain)", name);
    return *face;
}

// The caller must hold fontMutex. The size is absolute, in device units, so no screen resolution
// enters into it.
std::shared_ptr<PangoLayout> layOut(const std::string& text, const Face& face, double size) {
    static PangoContext* const context = pango_font_map_create_context(pango_cairo_font_map_new());
    std::shared_ptr<PangoLayout> layout(pango_layout_new(context), g_object_unref);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, face.family);
    pango_font_description_set_weight(description, face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    // Without this check, missing characters would be drawn as placeholder boxes.
    if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) fail("no installed font can draw '{}'", text);
    return layout;
}

}  // namespace

void TextLine::addTo(cairo_t* context) const {
    cairo_append_path(context, outline.get());
}

TextLine setLine(const std::string& text, const std::string& font) {
    const std::scoped_lock lock(fontMutex);
    const auto layout = layOut(text, findFace(font), kOutlineSize);
    TextLine line;
    // On a surface with edges, the glyphs that lie more than ten sizes beyond them are left out of the path.
    inkOf([&](cairo_t* context) {
        pango_cairo_layout_line_path(context, pango_layout_get_line_readonly(layout.get(), 0));
        // The path is already placed, so this scale changes only the units it is copied in: (256,
        // -512) comes out as (0.5, 1), with y turned up.
        cairo_scale(context, kOutlineSize, -kOutlineSize);
        line.outline = {cairo_copy_path(context), cairo_path_destroy};
    });
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout.get(), 0), &ink, &logical);
    constexpr double kUnit = kOutlineSize * PANGO_SCALE;
    // Pango measures y downwards from the baseline, so the lower edge is the negated bottom: a top
    // of -0.7 and a height of 0.9 give -0.2.
    line.ink = {ink.x / kUnit, -(ink.y + ink.height) / kUnit, ink.width / kUnit, ink.height / kUnit};
    line.advance = logical.width / kUnit;
    return line;
}

double capHeight(const std::string& font) {
    const Box ink = setLine("H", font).ink;
    return ink.y + ink.height;
}

std::filesystem::path fontFile(const std::string& font) {
    const Face& face = findFace(font);
    const std::scoped_lock lock(fontMutex);
    const std::string query = fmt::format("{}:style={}", face.family, face.bold ? "Bold" : "Regular");
    const std::shared_ptr<FcPattern> pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())),
                                             FcPatternDestroy);
    const std::shared_ptr<FcObjectSet> wanted(FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
    // FcFontList returns only fonts that match, where FcFontMatch would quietly substitute
    // another.
    const std::shared_ptr<FcFontSet> fonts(FcFontList(nullptr, pattern.get(), wanted.get()), FcFontSetDestroy);
    FcChar8* file = nullptr;
    if (fonts->nfont == 0 || FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) != FcResultMatch) {
        fail("the font {} is not installed", face.family);
    }
    // The name belongs to the font set, and is copied into the path before the set is destroyed.
    return reinterpret_cast<const char*>(file);
}

Bitmap renderMotif(const std::string& emoji) {
    const std::scoped_lock lock(fontMutex);
    // Without the selector, signs that also exist as plain type come out black.
    const bool bare = g_utf8_strlen(emoji.c_str(), -1) == 1;
    const auto layout = layOut(bare ? emoji + "\uFE0F" : emoji, kMotifFace, kMotifSize);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    Bitmap bitmap(ink.width, ink.height);
    bitmap.draw([&](cairo_t* context) {
        // Moves the ink's corner, not the layout's, onto the origin, as the bitmap is just as
        // large as the ink.
        cairo_move_to(context, -ink.x, -ink.y);
        pango_cairo_show_layout(context, layout.get());
    });
    return bitmap;
}

}  // namespace vorpa::bake
