#include "Engine/Graphics/PictureDecoder.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <span>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "Engine/Base/Log.h"

namespace vorpa {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view kJpegSignature{"\xff\xd8\xff", 3};
/// A progressive JPEG may spread itself over any number of scans, real ones have about ten, and keeps every
/// coefficient until its last, six bytes a pixel in full colour. Each scan goes over the coefficients again: the scans
/// times the pixels are bounded by sixteen scans of a picture of four million pixels, above the game's largest of
/// three.
constexpr int kMostJpegScans = 64;
constexpr std::uint64_t kMostProgressivePixels = 1 << 22;
constexpr std::uint64_t kMostScannedPixels = kMostProgressivePixels * 16;
/// What one ancillary chunk of a PNG may take, and how many of them there may be.
constexpr png_alloc_size_t kMostChunkBytes = 1 << 20;
constexpr png_uint_32 kMostChunks = 64;

/// The most pixels of a picture, whatever its sides: the game's largest has three million, and at this bound the
/// decoded rows and the surface that they are copied into take 64 MB.
constexpr std::uint64_t kMostPixels = 1 << 23;

bool fits(std::uint32_t width, std::uint32_t height, int maxSide) {
    const auto side = static_cast<std::uint32_t>(maxSide);
    return width > 0 && height > 0 && width <= side && height <= side && std::uint64_t{width} * height <= kMostPixels;
}

// PNG ------------------------------------------------------------------------------------------------------------

std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4))
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

/// What the rows of a PNG inflate to: each row of each pass a filter byte and its pixels, packed.
std::uint64_t inflatedBytesOf(png_uint_32 width, png_uint_32 height, std::uint64_t bitsPerPixel, bool interlaced) {
    struct Pass {
        std::uint32_t x, y, xStep, yStep;
    };
    constexpr Pass kWhole{0, 0, 1, 1};
    constexpr std::array<Pass, 7> kPasses{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::uint64_t bytes = 0;
    for (const Pass& pass : interlaced ? std::span<const Pass>{kPasses} : std::span<const Pass>{&kWhole, 1}) {
        const std::uint64_t columns = width > pass.x ? (width - pass.x + pass.xStep - 1) / pass.xStep : 0;
        const std::uint64_t rows = height > pass.y ? (height - pass.y + pass.yStep - 1) / pass.yStep : 0;
        if (columns > 0) bytes += rows * (1 + (columns * bitsPerPixel + 7) / 8);
    }
    return bytes;
}

/// Whether the image data of a PNG inflates to no more than `most` bytes. libpng inflates all of it before it tells
/// that there is too much, which takes seconds for a few megabytes of a picture of a few pixels. Damaged chunks are
/// left for libpng to refuse.
bool inflatesWithin(std::string_view png, std::uint64_t most) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    std::array<Bytef, 1 << 15> scratch;
    int result = Z_OK;
    for (std::string_view left = png.substr(kPngSignature.size()); left.size() >= 12 && result == Z_OK;) {
        const std::uint32_t length = bigEndian(left);
        const std::string_view type = left.substr(4, 4);
        if (length > left.size() - 12 || type == "IEND") break;
        if (type == "IDAT") {
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(left.data() + 8));
            stream.avail_in = length;
            while (result == Z_OK && stream.avail_in > 0 && stream.total_out <= most) {
                stream.next_out = scratch.data();
                stream.avail_out = scratch.size();
                result = inflate(&stream, Z_NO_FLUSH);
            }
            if (result == Z_BUF_ERROR) result = Z_OK;  // wants the next chunk
        }
        if (stream.total_out > most) break;
        left.remove_prefix(12 + std::size_t{length});
    }
    const bool fitsIn = stream.total_out <= most;
    inflateEnd(&stream);
    return fitsIn;
}

/// The bytes that libpng has yet to read.
struct PngSource {
    std::string_view left;
};

void readPng(png_structp png, png_bytep into, png_size_t length) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source.left.size()) png_error(png, "the picture ends early");
    source.left.copy(reinterpret_cast<char*>(into), length);
    source.left.remove_prefix(length);
}

[[noreturn]] void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

/// Reads the picture, or returns false on its first error. Kept apart from anything that a long jump would skip.
bool readPngInto(png_structp png, png_infop info, std::string_view bytes, int maxSide, std::string_view name,
                 DecodedPicture& picture, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_sig_bytes(png, 0);
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_set_chunk_cache_max(png, kMostChunks);
    png_set_chunk_malloc_max(png, kMostChunkBytes);
    // Nor are the compressed chunks of text and colour profile inflated, which nothing here uses.
    static constexpr png_byte kCompressedChunks[] = "zTXt\0iTXt\0iCCP";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kCompressedChunks, 3);
    // A damaged chunk of any kind, or anything that libpng would let pass as a benign error, ends the picture.
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_ERROR_QUIT);
    png_set_benign_errors(png, 0);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!fits(width, height, maxSide)) return false;
    const std::uint64_t pixelBytes =
        inflatedBytesOf(width, height, png_get_bit_depth(png, info) * png_get_channels(png, info),
                        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE);
    if (!inflatesWithin(bytes, pixelBytes)) {
        logging::warn("the picture \"{}\" holds more data than its {}x{} pixels", name, width, height);
        return false;
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) return false;

    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.resize(std::size_t{width} * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = picture.rgba.data() + std::size_t{y} * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

std::optional<DecodedPicture> decodePng(std::string_view bytes, int maxSide, std::string_view name) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    PngSource source{bytes};
    if (info) png_set_read_fn(png, &source, readPng);
    DecodedPicture picture;
    std::vector<png_bytep> rows;
    const bool isRead = info && readPngInto(png, info, bytes, maxSide, name, picture, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!isRead) return std::nullopt;
    return picture;
}

// JPEG -----------------------------------------------------------------------------------------------------------

struct JpegFailure {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void failJpeg(j_common_ptr jpeg) {
    std::longjmp(reinterpret_cast<JpegFailure*>(jpeg->err)->jump, 1);
}

/// A warning means damaged data, which libjpeg would otherwise paper over, so it ends the picture as an error does.
void noteJpegMessage(j_common_ptr jpeg, int level) {
    if (level < 0) failJpeg(jpeg);
}

std::uint64_t pixelsOf(const jpeg_decompress_struct& jpeg) {
    return std::uint64_t{jpeg.image_width} * jpeg.image_height;
}

void watchJpegScans(j_common_ptr common) {
    const auto& jpeg = *reinterpret_cast<j_decompress_ptr>(common);
    const auto scans = static_cast<std::uint64_t>(jpeg.input_scan_number);
    if (scans > kMostJpegScans || scans * pixelsOf(jpeg) > kMostScannedPixels) failJpeg(common);
}

bool readJpegInto(jpeg_decompress_struct& jpeg, JpegFailure& failure, jpeg_progress_mgr& progress,
                  std::string_view bytes, int maxSide, DecodedPicture& picture) {
    if (setjmp(failure.jump)) return false;
    jpeg_create_decompress(&jpeg);
    jpeg.progress = &progress;  // after the creation, which clears it
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&jpeg, TRUE) != JPEG_HEADER_OK) return false;
    if (!fits(jpeg.image_width, jpeg.image_height, maxSide)) return false;
    if (jpeg.progressive_mode && pixelsOf(jpeg) > kMostProgressivePixels) return false;
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    if (jpeg.output_components != 4) return false;

    picture.width = static_cast<int>(jpeg.output_width);
    picture.height = static_cast<int>(jpeg.output_height);
    picture.rgba.resize(std::size_t{jpeg.output_width} * jpeg.output_height * 4);
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row = picture.rgba.data() + std::size_t{jpeg.output_scanline} * jpeg.output_width * 4;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    return true;
}

std::optional<DecodedPicture> decodeJpeg(std::string_view bytes, int maxSide) {
    jpeg_decompress_struct jpeg{};
    JpegFailure failure;
    jpeg.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = failJpeg;
    failure.manager.emit_message = noteJpegMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = watchJpegScans;
    DecodedPicture picture;
    const bool isRead = readJpegInto(jpeg, failure, progress, bytes, maxSide, picture);
    jpeg_destroy_decompress(&jpeg);
    if (!isRead) return std::nullopt;
    return picture;
}

}  // namespace

std::optional<DecodedPicture> decodePicture(std::string_view bytes, int maxSide, std::string_view name) {
    if (bytes.starts_with(kPngSignature)) return decodePng(bytes, maxSide, name);
    if (bytes.starts_with(kJpegSignature)) return decodeJpeg(bytes, maxSide);
    return std::nullopt;
}

}  // namespace vorpa
