/*
 * Packs pixels into separately compressed bands behind a header and a table of frame lengths, and
 * unpacks them with checks at each stage. `bandsOf` proves that the table and the frames fill the
 * file exactly, and `unpackBand` then checks one frame against the rows it should fill. No two
 * bands write the same rows, so they can be unpacked in whatever order.
 */
#include "Engine/Graphics/PackedPixels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <zstd.h>

namespace vorpa::packed {

namespace {

static_assert(std::endian::native == std::endian::little, "the pixels are stored as they lie in memory");

constexpr std::string_view kSignature{"\x89VPB\r\n\x1a\n", 8};
/// Much higher levels take many times longer to bake for a tenth less.
constexpr int kLevel = 9;
/// About the pixels of a band: enough that a band packs nearly as small as the whole picture would, few enough that a
/// large picture has a band for each thread that unpacks it.
constexpr std::uint32_t kBandPixels = 1 << 18;
// Byte offsets after the 8 signature bytes and the width and height words at 8 and 12. `pack`
// appends its words in this order, so both must change together.
constexpr std::size_t kRowsPerBandAt = 16;
constexpr std::size_t kBandCountAt = 20;
constexpr std::size_t kTableAt = 24;
constexpr std::size_t kWordLength = 4;

// Copies the bytes because `at` may not be aligned for a word. The caller must have checked that
// four bytes lie there.
std::uint32_t wordAt(std::string_view bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

void putWord(std::string& bytes, std::uint32_t word) {
    bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
}

void putWordAt(std::string& bytes, std::size_t at, std::uint32_t word) {
    std::memcpy(bytes.data() + at, &word, sizeof word);
}

struct ContextDeleter {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

}  // namespace

// The size is reported as the file states it, unchecked against the rest, and either side may be
// 0.
std::optional<Size> sizeOf(std::string_view file) {
    if (file.size() < kHeaderLength || !file.starts_with(kSignature)) return std::nullopt;
    return Size{wordAt(file, 8), wordAt(file, 12)};
}

// The last band may be shorter: with 600 rows in bands of 256, band 2 starts at row 512 and holds
// 88. `band` must be below the count, or the subtraction wraps.
std::uint32_t Bands::rows(std::size_t band) const {
    return std::min(rowsPerBand, size.height - firstRow(band));
}

std::optional<Bands> bandsOf(std::string_view file) {
    const std::optional<Size> size = sizeOf(file);
    if (!size || file.size() < kTableAt) return std::nullopt;
    Bands bands{.size = *size, .rowsPerBand = wordAt(file, kRowsPerBandAt)};
    const std::uint64_t count = wordAt(file, kBandCountAt);
    // The division rounds up, so 600 rows in bands of 256 need 3. It is done in 64 bits, as the
    // sum could wrap in 32, and the test for 0 must come first.
    if (bands.rowsPerBand == 0 || count != (std::uint64_t{size->height} + bands.rowsPerBand - 1) / bands.rowsPerBand)
        return std::nullopt;
    const std::uint64_t framesAt = kTableAt + count * kWordLength;
    // Must come before `reserve`, so that a false count cannot claim more memory than the file's
    // length bears out.
    if (framesAt > file.size()) return std::nullopt;
    std::uint64_t at = framesAt;
    bands.frames.reserve(count);
    for (std::size_t band = 0; band < count; ++band) {
        const std::uint32_t length = wordAt(file, kTableAt + band * kWordLength);
        // `at` never passes the end of the file, so this subtraction cannot wrap, as adding
        // `length` to a narrower `at` might.
        if (length > file.size() - at) return std::nullopt;
        bands.frames.push_back(file.substr(at, length));
        at += length;
    }
    if (at != file.size()) return std::nullopt;
    return bands;
}

std::string pack(const std::uint32_t* pixels, int width, int height, int stride) {
    // A width of 1024 gives 256 rows a band. The inner `max` avoids dividing by a width of 0, and
    // the outer one keeps a whole row in a band for very wide pictures.
    const auto rowsPerBand = std::max<std::uint32_t>(1, kBandPixels / static_cast<std::uint32_t>(std::max(1, width)));
    const std::uint32_t count = (static_cast<std::uint32_t>(height) + rowsPerBand - 1) / rowsPerBand;
    std::string file{kSignature};
    putWord(file, width);
    putWord(file, height);
    putWord(file, rowsPerBand);
    putWord(file, count);
    // Leaves room for the table, whose lengths are known only once each band is compressed.
    file.resize(kTableAt + std::size_t{count} * kWordLength);
    std::vector<std::uint32_t> rows;
    for (std::uint32_t band = 0; band < count; ++band) {
        const std::uint32_t first = band * rowsPerBand;
        const std::uint32_t last = std::min(first + rowsPerBand, static_cast<std::uint32_t>(height));
        // Gathers the band's rows without the padding that `stride` may leave between them.
        rows.clear();
        for (std::uint32_t y = first; y < last; ++y) {
            const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            rows.insert(rows.end(), row, row + width);
        }
        const std::size_t bytes = rows.size() * sizeof rows[0];
        const std::size_t at = file.size();
        // Grows the file to the worst case, compresses in place and cuts off the rest. `at` is an
        // offset because growing may move the bytes.
        file.resize(at + ZSTD_compressBound(bytes));
        const std::size_t packed = ZSTD_compress(file.data() + at, file.size() - at, rows.data(), bytes, kLevel);
        if (ZSTD_isError(packed)) throw std::runtime_error(ZSTD_getErrorName(packed));
        file.resize(at + packed);
        putWordAt(file, kTableAt + std::size_t{band} * kWordLength, static_cast<std::uint32_t>(packed));
    }
    return file;
}

bool unpackBand(const Bands& bands, std::size_t band, std::span<std::uint32_t> pixels) {
    const std::uint64_t width = bands.size.width;
    // `pixels` must be exactly the whole picture, which keeps the band's rows inside it.
    if (width * bands.size.height != pixels.size() || band >= bands.count()) return false;
    const std::string_view frame = bands.frames[band];
    const std::span rows = pixels.subspan(bands.firstRow(band) * width, bands.rows(band) * width);
    const std::size_t bytes = rows.size_bytes();
    // The size in the frame's header must match before anything is written. The second test
    // rejects trailing bytes, including a further frame, which zstd would otherwise decode as
    // well.
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != bytes ||
        ZSTD_findFrameCompressedSize(frame.data(), frame.size()) != frame.size())
        return false;
    // A context of its own for each thread that unpacks, made once: it is larger than many a picture.
    thread_local const std::unique_ptr<ZSTD_DCtx, ContextDeleter> context{ZSTD_createDCtx()};
    if (!context) return false;
    const std::size_t unpacked = ZSTD_decompressDCtx(context.get(), rows.data(), bytes, frame.data(), frame.size());
    return !ZSTD_isError(unpacked) && unpacked == bytes;
}

// A picture of height 0 has no bands and succeeds with empty `pixels`.
bool unpack(std::string_view file, std::span<std::uint32_t> pixels) {
    const std::optional<Bands> bands = bandsOf(file);
    if (!bands || std::uint64_t{bands->size.width} * bands->size.height != pixels.size()) return false;
    for (std::size_t band = 0; band < bands->count(); ++band) {
        if (!unpackBand(*bands, band, pixels)) return false;
    }
    return true;
}

}  // namespace vorpa::packed
