#pragma once

#include <array>
#include <cstddef>

namespace vorpa::rules {

/// A wheel's table by wheel index, in the order that its face is painted clockwise from the pointer. The wheels turn
/// clockwise and rest on index i once they have turned i steps, so index i lies i steps counter-clockwise from the
/// pointer: the face reads 0, n - 1, n - 2, ... 1.
template <class Segment, std::size_t N>
constexpr std::array<Segment, N> clockwiseFace(const std::array<Segment, N>& byIndex) {
    std::array<Segment, N> face{};
    for (std::size_t position = 0; position < N; ++position)
        face[position] = byIndex[(N - position) % N];
    return face;
}

}  // namespace vorpa::rules
