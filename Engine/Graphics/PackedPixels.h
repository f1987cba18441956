#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorpa::packed {

/// The picture file that the bake writes for what it draws: a signature, the width and the height, the rows of each
/// band and the number of bands, the length of each band's frame, then the pixels row by row from the top, each a
/// little-endian word of premultiplied ARGB, in bands of whole rows that are each one zstd frame. It is as lossless as
/// a PNG and about as small, and is read twenty times faster, because nothing is left to do but to inflate it; the
/// bands of a large picture can be inflated on several threads at once.
struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// Enough of the file for its size.
constexpr std::size_t kHeaderLength = 16;

/// Whether the file starts like one, and the size that it gives itself.
std::optional<Size> sizeOf(std::string_view file);

/// Where the bands of a file lie. Its frames point into the file, which must outlive them.
struct Bands {
    Size size;
    std::uint32_t rowsPerBand = 0;
    std::vector<std::string_view> frames;

    std::size_t count() const { return frames.size(); }
    /// The first row of a band, and how many it holds.
    std::uint32_t firstRow(std::size_t band) const { return static_cast<std::uint32_t>(band) * rowsPerBand; }
    std::uint32_t rows(std::size_t band) const;
};

/// The bands of a file, or nothing if its header or its table of bands is damaged, or its frames leave bytes over.
std::optional<Bands> bandsOf(std::string_view file);

/// `pixels` hold `height` rows of `stride` words, of which the first `width` are the picture's.
std::string pack(const std::uint32_t* pixels, int width, int height, int stride);
/// Fills a band's rows of `pixels`, one word a pixel of the whole picture. False, leaving them undefined, if the band
/// is damaged: its frame holds other than the band's bytes or anything after them. Safe on several threads at once.
bool unpackBand(const Bands& bands, std::size_t band, std::span<std::uint32_t> pixels);
/// Fills `pixels` with every band in turn. False, leaving them undefined, if the file or any band is damaged.
bool unpack(std::string_view file, std::span<std::uint32_t> pixels);

}  // namespace vorpa::packed
