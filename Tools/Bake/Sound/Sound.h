#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vorpa::bake {

/// Performs a note table (docs/sounds.md) and returns it as an MP3 file. Safe to call from several threads; the same
/// table always gives the same bytes. Throws std::runtime_error for a faulty table.
std::vector<std::uint8_t> renderSound(const nlohmann::json& description);

}  // namespace vorpa::bake
