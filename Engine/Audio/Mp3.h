#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vorpa {

/// The most bytes that a sound's file may take: the game's largest is about 600 KB.
inline constexpr std::size_t kMaxSoundBytes = 4 << 20;

/// How many seconds an MP3 file lasts, read from its frame headers alone. Nothing for bytes that hold no MP3 frames,
/// or whose frames end before the file does, since a decoder would look on for more, which the length would not count.
std::optional<double> mp3Duration(std::string_view file);

}  // namespace vorpa
