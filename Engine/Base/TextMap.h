#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorpa {

/// Hashes every kind of text alike, so that a map keyed by strings is searched with a view, making no string.
struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A map from names, searched without making a string of the name.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace vorpa
