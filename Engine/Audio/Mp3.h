#pragma once

#include <optional>
#include <string_view>

namespace vorpa {

/// How many seconds an MP3 file lasts, read from its frame headers alone. Nothing for bytes that hold no MP3 frames.
std::optional<double> mp3Duration(std::string_view file);

}  // namespace vorpa
