#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorpa::packed {

/// The picture file that the bake writes for what it draws: a signature, the width and the height, then one zstd frame
/// of the pixels, row by row from the top, each a little-endian word of premultiplied ARGB. It is as lossless as a PNG
/// and about as small, and is read twenty times faster, because nothing is left to do but to inflate it.
struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

constexpr std::size_t kHeaderLength = 16;

/// Whether the file starts like one, and the size that it gives itself.
std::optional<Size> sizeOf(std::string_view file);
/// `pixels` hold `height` rows of `stride` words, of which the first `width` are the picture's.
std::string pack(const std::uint32_t* pixels, int width, int height, int stride);
/// Fills `pixels`, one word a pixel of the size that the file gives. False, leaving them undefined, if the file is
/// damaged: its frame holds other than that many bytes or anything after them.
bool unpack(std::string_view file, std::span<std::uint32_t> pixels);

}  // namespace vorpa::packed
