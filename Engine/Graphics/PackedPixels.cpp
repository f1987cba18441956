#include "Engine/Graphics/PackedPixels.h"

#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include <zstd.h>

namespace vorpa::packed {

namespace {

static_assert(std::endian::native == std::endian::little, "the pixels are stored as they lie in memory");

constexpr std::string_view kSignature{"\x89VPX\r\n\x1a\n", 8};
/// Much higher levels take many times longer to bake for a tenth less.
constexpr int kLevel = 9;

std::uint32_t wordAt(std::string_view bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

void putWord(std::string& bytes, std::uint32_t word) {
    bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
}

struct ContextDeleter {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

}  // namespace

std::optional<Size> sizeOf(std::string_view file) {
    if (file.size() < kHeaderLength || !file.starts_with(kSignature)) return std::nullopt;
    return Size{wordAt(file, 8), wordAt(file, 12)};
}

std::string pack(const std::uint32_t* pixels, int width, int height, int stride) {
    std::vector<std::uint32_t> rows;
    rows.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        rows.insert(rows.end(), row, row + width);
    }
    std::string file{kSignature};
    putWord(file, width);
    putWord(file, height);
    const std::size_t bytes = rows.size() * sizeof rows[0];
    file.resize(kHeaderLength + ZSTD_compressBound(bytes));
    const std::size_t packed =
        ZSTD_compress(file.data() + kHeaderLength, file.size() - kHeaderLength, rows.data(), bytes, kLevel);
    if (ZSTD_isError(packed)) throw std::runtime_error(ZSTD_getErrorName(packed));
    file.resize(kHeaderLength + packed);
    return file;
}

bool unpack(std::string_view file, std::span<std::uint32_t> pixels) {
    const std::optional<Size> size = sizeOf(file);
    const std::size_t bytes = pixels.size_bytes();
    if (!size || std::uint64_t{size->width} * size->height != pixels.size()) return false;
    const std::string_view frame = file.substr(kHeaderLength);
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != bytes ||
        ZSTD_findFrameCompressedSize(frame.data(), frame.size()) != frame.size())
        return false;
    // A context of its own for each thread that unpacks, made once: it is larger than many a picture.
    thread_local const std::unique_ptr<ZSTD_DCtx, ContextDeleter> context{ZSTD_createDCtx()};
    if (!context) return false;
    const std::size_t unpacked = ZSTD_decompressDCtx(context.get(), pixels.data(), bytes, frame.data(), frame.size());
    return !ZSTD_isError(unpacked) && unpacked == bytes;
}

}  // namespace vorpa::packed
