#pragma once

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "Server/Machines/Machine.h"

namespace vorpa::server::tiered {

/// In `MachineState::round`: the tier of the wheel that is owed.
inline constexpr const char* kTier = "tier";
inline constexpr int kWheelRound = 1;

inline std::int64_t valueIn(const Numbers& numbers, const char* name) {
    return numbers.contains(name) ? numbers.at(name) : 0;
}

/// The owed wheel's tier, within the `tiers` that the machine has.
inline int tierOf(const MachineState& state, int tiers) {
    return static_cast<int>(std::clamp<std::int64_t>(valueIn(state.round, kTier), 0, tiers - 1));
}

/// "bonus_wheel" of the entry: each tier's cells, joined by commas, from which the client draws its panels.
template <std::size_t kTiers, std::size_t kCells>
Json wheelTexts(const std::array<std::array<int, kCells>, kTiers>& wheel) {
    Json texts = Json::array();
    for (const auto& tier : wheel) {
        texts.push_back(fmt::to_string(fmt::join(tier, ",")));
    }
    return texts;
}

/// A turn of a tier's wheel: the middle cell, drawn from all alike, and its code.
struct Turn {
    int index = 0;
    int code = 0;
};

template <std::size_t kCells>
Turn turn(const std::array<int, kCells>& cells, Random& random) {
    const int index = random.between(0, static_cast<int>(kCells) - 1);
    return {index, cells.at(index)};
}

}  // namespace vorpa::server::tiered
