#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorpa {

/// A PNG of black pixels of any depth and colour type, whose image data runs on for `extra` bytes of zeros after its
/// rows, in chunks of 16 KiB: a picture that a test makes, or a hostile one.
std::string pngOf(std::uint32_t width, std::uint32_t height, int depth, int colorType, bool interlaced,
                  std::size_t extra = 0);

}  // namespace vorpa
