#pragma once

#include <optional>

#include "Tools/Bake/Art/Bitmap.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// A kind of outline that a picture's item can have.
struct Shape {
    /// The key that makes an item this shape, and the further keys it reads.
    std::string_view key;
    std::string_view options;
    /// Adds the outline to the path, and returns the box that its gradients span.
    Box (*trace)(cairo_t*, const Value& item);
};

/// Null when the item is no shape.
const Shape* shapeOf(const Value& item);

double toRadians(double degrees);
std::string fontOf(const Value& item);
double fontSizeOf(const Value& item);

}  // namespace vorpa::bake
