#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Base/Geometry.h"

namespace vorpa {
class CborReader;
}

/// The values of a layout file. Each reader throws on a value of the wrong shape.
namespace vorpa::layout {

/// `[x, y]`, or one number for both.
Vec2 readPair(CborReader& in);
/// "#rrggbb"
Color colorOf(const std::string& text);

template <class T>
T choiceOf(const std::string& word, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, choice] : choices) {
        if (name == word) return choice;
    }
    throw std::runtime_error{"unknown word \"" + word + "\""};
}

}  // namespace vorpa::layout
