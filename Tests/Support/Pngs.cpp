/*
 * Builds a PNG in memory from its signature and chunks. The pixel rows are all zeros, sized pass
 * by pass, then deflated as one zlib stream that is cut across the IDAT chunks. Every chunk is
 * framed by pngChunk, which writes its numbers through bigEndian.
 */
#include "Tests/Support/Pngs.h"

#include <array>
#include <vector>

#include <zlib.h>

namespace vorpa {

namespace {

std::string bigEndian(std::uint32_t word) {
    return {static_cast<char>(word >> 24), static_cast<char>(word >> 16), static_cast<char>(word >> 8),
            static_cast<char>(word)};
}

std::string pngChunk(std::string_view type, std::string_view data) {
    const std::string typed = std::string(type).append(data);
    // The CRC covers type and data, but not the length, which counts the data alone.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string pngOf(std::uint32_t width, std::uint32_t height, int depth, int colorType, bool interlaced,
                  std::size_t extra) {
    struct Pass {
        std::uint32_t x, y, xStep, yStep;
    };
    const std::vector<Pass> passes = interlaced
                                         ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                         : std::vector<Pass>{{0, 0, 1, 1}};
    // Indexed by colour type; PNG has no types 1 and 5, so their zeros only fill the gaps.
    const int channels = std::array{1, 0, 3, 1, 2, 0, 4}[colorType];
    std::string rows;
    for (const Pass& pass : passes) {
        // A pass whose first pixel lies outside the image adds no rows, not even filter bytes.
        if (width <= pass.x || height <= pass.y) continue;
        const std::size_t columns = (width - pass.x + pass.xStep - 1) / pass.xStep;
        // A filter byte, then the pixels rounded up to whole bytes: 5 columns of 1 bit take 1 + 12
        // / 8 = 2.
        for (std::uint32_t y = pass.y; y < height; y += pass.yStep)
            rows.append(1 + (columns * depth * channels + 7) / 8, '\0');
    }
    rows.append(extra, '\0');
    std::string data(compressBound(rows.size()), '\0');
    uLongf size = data.size();
    compress(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    data.resize(size);

    std::string header = bigEndian(width) + bigEndian(height);
    header += {static_cast<char>(depth), static_cast<char>(colorType), 0, 0, static_cast<char>(interlaced)};
    std::string png = "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header);
    if (colorType == 3) png += pngChunk("PLTE", std::string(3, '\0'));
    for (std::size_t at = 0; at < data.size(); at += 1 << 14)
        png += pngChunk("IDAT", std::string_view{data}.substr(at, 1 << 14));
    return png + pngChunk("IEND", "");
}

}  // namespace vorpa
