#pragma once

#include "Tools/Bake/Art/Bitmap.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// Draws a picture's description. Its origin is the bitmap's centre.
Bitmap paintPicture(const Value& picture);

}  // namespace vorpa::bake
