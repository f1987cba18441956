/*
 * Decodes pairs and colors from a layout file's values, for the setting readers to store.
 */
#include "Engine/Layout/LayoutValues.h"

#include "Engine/Layout/CborReader.h"

namespace vorpa::layout {

Vec2 readPair(CborReader& in) {
    if (in.peek() == CborReader::Kind::Number) {
        const auto both = static_cast<float>(in.readNumber());
        return {both, both};
    }
    Vec2 pair;
    in.readElements(2, [&](std::size_t index) {
        if (index > 1) return false;
        (index == 0 ? pair.x : pair.y) = static_cast<float>(in.readNumber());
        return true;
    });
    return pair;
}

Color colorOf(const std::string& text) {
    const unsigned long bits = std::stoul(text.substr(1, 6), nullptr, 16);
    // Each cast keeps the low eight bits: "#ff8000" parses to 0xff8000, whose shifts give 255, 128
    // and 0.
    return {static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits)};
}

}  // namespace vorpa::layout
