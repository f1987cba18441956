#include "Engine/Layout/LayoutValues.h"

#include <nlohmann/json.hpp>

namespace vorpa::layout {

Vec2 pairOf(const Json& value) {
    if (value.is_number()) return {value.get<float>(), value.get<float>()};
    return {value.at(0).get<float>(), value.at(1).get<float>()};
}

Color colorOf(const std::string& text) {
    const unsigned long bits = std::stoul(text.substr(1, 6), nullptr, 16);
    return {static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits)};
}

Color colorOf(const Json& value) {
    return colorOf(value.get<std::string>());
}

}  // namespace vorpa::layout
