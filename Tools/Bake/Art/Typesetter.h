#pragma once

#include <filesystem>

#include "Tools/Bake/Art/Bitmap.h"

namespace vorpa::bake {

/// One line of text at a font size of 1, starting at the origin on its baseline, with y pointing up.
struct TextLine {
    void addTo(cairo_t* context) const;

    std::shared_ptr<cairo_path_t> outline;
    Box ink;
    double advance = 0;
};

/// `font` is one of title, script, numbers, bold and plain. All of these may be called from any thread.
TextLine setLine(const std::string& text, const std::string& font);
double capHeight(const std::string& font);
std::filesystem::path fontFile(const std::string& font);

/// A colour emoji at the size its font stores it.
Bitmap renderMotif(const std::string& emoji);

}  // namespace vorpa::bake
