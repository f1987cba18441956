/*
 * Turns the colour texts of picture descriptions into numbers and back into text. Names are first
 * replaced by their hexadecimal code, so both forms take the same way through `parse`. The metals
 * are found twice: here as flat colours, and in `metalStops` as gradients.
 */
#include "Tools/Bake/Art/Color.h"

#include <cmath>

namespace vorpa::bake {
namespace {

constexpr std::pair<std::string_view, std::string_view> kPalette[] = {
    {"white", "#ffffff"},  {"black", "#000000"},  {"clear", "#ffffff00"}, {"ink", "#24100a"},    {"cream", "#fff3cf"},
    {"grey", "#8a8fa0"},   {"red", "#e8323c"},    {"orange", "#ff8c1a"},  {"yellow", "#ffd92e"}, {"green", "#43bd22"},
    {"teal", "#14b8a6"},   {"cyan", "#3cc8ff"},   {"blue", "#2479ee"},    {"navy", "#16296b"},   {"purple", "#8a3ce0"},
    {"plum", "#45197a"},   {"night", "#12062b"},  {"pink", "#f5479f"},    {"brown", "#8a5226"},  {"gold", "#ffc933"},
    {"silver", "#c9d1de"}, {"bronze", "#cd8142"},
};

long toByte(double channel) {
    // Rounds to the nearest byte, so 0.5 gives 128. The clamp matters after `mixed`, which goes
    // beyond both colours for shares outside 0 to 1.
    return std::lround(std::clamp(channel, 0.0, 1.0) * 255);
}

}  // namespace

Color Color::parse(const Value& value) {
    // A value that is not a text becomes an empty one, which has no digits and so fails below with
    // the description of the original value.
    std::string text = value.is_string() ? value.get<std::string>() : "";
    for (const auto& [name, code] : kPalette) {
        if (name == text) text = code;
    }
    const bool hexadecimal = text.starts_with('#') && text.find_first_not_of("0123456789abcdefABCDEF", 1) == text.npos;
    const std::size_t digits = hexadecimal ? text.size() - 1 : 0;
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) fail("expected a colour, found {}", describe(value));
    // Three or four digits are one to a channel, six or eight are two. "#f80" gives 15/15, 8/15
    // and 0, and since it has no fourth digit, an alpha of 1.
    const std::size_t width = digits > 4 ? 2 : 1;
    const auto channel = [&](std::size_t index) {
        if (index * width >= digits) return 1.0;
        return std::stoi(text.substr(1 + index * width, width), nullptr, 16) / (width == 2 ? 255.0 : 15.0);
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// Mixes the three colours and keeps this colour's own alpha, whatever that of `other` is.
Color Color::mixed(const Color& other, double share) const {
    return {std::lerp(red, other.red, share), std::lerp(green, other.green, share), std::lerp(blue, other.blue, share),
            alpha};
}

std::string Color::hex() const {
    const std::string opaque = fmt::format("#{:02x}{:02x}{:02x}", toByte(red), toByte(green), toByte(blue));
    return alpha < 1 ? fmt::format("{}{:02x}", opaque, toByte(alpha)) : opaque;
}

// The stops carry no places, so the painter spreads them evenly, the first at the top.
Value metalStops(std::string_view name) {
    if (name == "gold") return {"#fffbd6", "#ffe27a", "#fbc02d", "#cf8410", "#ffdf70"};
    if (name == "silver") return {"#ffffff", "#eef2f8", "#c3ccdb", "#8792a8", "#e4e9f2"};
    if (name == "bronze") return {"#ffe3c2", "#f0b074", "#cd8142", "#8f4f1d", "#e8a566"};
    return {};
}

}  // namespace vorpa::bake
