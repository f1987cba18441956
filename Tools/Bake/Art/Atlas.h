#pragma once

#include "Tools/Bake/Art/Bitmap.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// Several pictures on one texture, and the text that says where each is.
struct Atlas {
    std::string index;
    Bitmap texture;
};

/// `textureName` is how the index refers to the texture beside it.
Atlas makeSheet(const Value& sheet, const std::string& textureName);
Atlas makeBitmapFont(const Value& font, const std::string& textureName);

/// The pictures side by side over their captions, to be looked at.
Bitmap makeContactSheet(const std::vector<std::pair<std::string, Bitmap>>& pictures);

}  // namespace vorpa::bake
