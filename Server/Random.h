#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>

namespace vorpa::server {

/// The source of every outcome. It also serves the standard algorithms as a random engine.
class Random : public std::mt19937_64 {
public:
    explicit Random(std::uint64_t seed) : std::mt19937_64(seed) {}

    /// Both ends are included.
    template <class Integer>
    Integer between(Integer lowest, Integer highest) {
        return std::uniform_int_distribution<Integer>(lowest, highest)(*this);
    }

    /// One of `choices`, all alike.
    template <class Range>
    const auto& pick(const Range& choices) {
        return std::data(choices)[between<std::size_t>(0, std::size(choices) - 1)];
    }

    /// The index of one of `choices`, by whole-number weight: `weighted(kSegments, &Segment::weight)`.
    template <class Range, class Weight = std::identity>
    std::size_t weighted(const Range& choices, Weight weightOf = {}) {
        std::int64_t total = 0;
        for (const auto& choice : choices) {
            total += std::invoke(weightOf, choice);
        }
        std::int64_t left = between<std::int64_t>(0, total - 1);
        const auto drawn = std::ranges::find_if(
            choices, [&](const auto& choice) { return (left -= std::invoke(weightOf, choice)) < 0; });
        return static_cast<std::size_t>(std::distance(std::begin(choices), drawn));
    }
};

}  // namespace vorpa::server
