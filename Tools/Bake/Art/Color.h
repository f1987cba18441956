#pragma once

#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// A colour with channels from 0 to 1.
struct Color {
    /// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a name of the game's palette.
    static Color parse(const Value& value);

    Color mixed(const Color& other, double share) const;
    /// "#rrggbb", with the alpha appended unless it is opaque.
    std::string hex() const;

    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

/// The gradient that the name of a metal stands for as a paint; null for any other text.
Value metalStops(std::string_view name);

}  // namespace vorpa::bake
