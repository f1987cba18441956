/*
 * Wraps Cairo image surfaces so that pictures can be drawn, pasted, blurred, measured, read and
 * written. Drawing goes through a short-lived context whose status is checked at the end, while
 * the blur and the packed format work on the pixels directly. Direct access needs a flush before
 * it and, after a change, a mark as dirty, or Cairo may work with stale pixels. Since copies share
 * one surface, drawing on or blurring one changes them all.
 */
#include "Tools/Bake/Art/Bitmap.h"

#include <cmath>
#include <span>

#include "Engine/Graphics/PackedPixels.h"
#include "Tools/Bake/Files.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

constexpr int kChannels = 4;
// Three box blurs in a row are as good as a Gaussian one.
constexpr int kBlurPasses = 3;

void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) fail("cannot draw: {}", cairo_status_to_string(status));
}

void drawOn(cairo_surface_t* surface, const Drawing& drawing) {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface), cairo_destroy);
    drawing(context.get());
    // A Cairo context keeps its first error and ignores later calls, so one check at the end
    // covers the whole drawing.
    check(cairo_status(context.get()));
}

void blurLine(unsigned char* first, int count, int step, int reach, std::vector<int>& sums) {
    sums.resize(count + 1);
    const float share = 1.0F / static_cast<float>(2 * reach + 1);
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        for (int index = 0; index < count; ++index) {
            // `sums[i]` is the total of the first i bytes, and `sums[0]` stays 0. A window is then
            // one subtraction whatever its width, and the line can be overwritten in place.
            sums[index + 1] = sums[index] + first[index * step];
        }
        if (sums[count] == 0) return;
        for (int index = 0; index < count; ++index) {
            // The window is cut at the ends but still divided by its full width, as if zeros lay
            // beyond them, so the picture fades towards its edges.
            const int sum = sums[std::min(count, index + reach + 1)] - sums[std::max(0, index - reach)];
            first[index * step] = static_cast<unsigned char>(static_cast<float>(sum) * share + 0.5F);
        }
    }
}

/// Each channel is blurred on its own and rounded, which can leave a colour a little above its alpha: it is lowered to
/// it, as premultiplied pixels must be. A PNG hid this, since a colour is divided by its alpha to write one.
void keepPremultiplied(unsigned char* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        for (std::uint32_t& pixel : std::span(row, width)) {
            // The top byte is the alpha and the three below it are colours: with an alpha of 0x40,
            // a colour of 0x41 becomes 0x40.
            const std::uint32_t alpha = pixel >> 24;
            std::uint32_t kept = pixel & 0xff000000;
            for (int shift = 0; shift < 24; shift += 8)
                kept |= std::min((pixel >> shift) & 0xff, alpha) << shift;
            pixel = kept;
        }
    }
}

}  // namespace

// Cairo takes a size of 0, but at least one pixel each way is kept, so an empty picture is still a
// valid one.
Bitmap::Bitmap(int width, int height)
    : Bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height))) {}

// Takes ownership of the surface. Cairo reports a failure, such as an unreadable PNG, in the
// status of the surface that it returns and not by a null pointer.
Bitmap::Bitmap(cairo_surface_t* surface) : _surface(surface, cairo_surface_destroy) {
    check(cairo_surface_status(surface));
}

Bitmap Bitmap::read(const std::string& path) {
    const std::string file = readFile(path);
    const auto size = packed::sizeOf(file);
    // A file without a packed header is taken for a PNG.
    if (!size) return Bitmap{cairo_image_surface_create_from_png(path.c_str())};
    Bitmap bitmap(static_cast<int>(size->width), static_cast<int>(size->height));
    cairo_surface_flush(bitmap.surface());
    const auto pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(bitmap.surface()));
    // `unpack` fills one unbroken run of pixels, so rows must follow each other without a gap.
    if (cairo_image_surface_get_stride(bitmap.surface()) != kChannels * bitmap.width() ||
        !packed::unpack(file, {pixels, std::size_t{size->width} * size->height}))
        fail("cannot read the picture {}", path);
    cairo_surface_mark_dirty(bitmap.surface());
    return bitmap;
}

void Bitmap::draw(const Drawing& drawing) {
    drawOn(surface(), drawing);
}

// Blends `other` over what is there, with its top left corner at `x`, `y`, so its transparent
// parts leave the ground visible.
void Bitmap::paste(const Bitmap& other, int x, int y) {
    draw([&](cairo_t* context) {
        cairo_set_source_surface(context, other.surface(), x, y);
        cairo_paint(context);
    });
}

void Bitmap::blur(double radius) {
    if (radius <= 0) return;
    // The reaches of the three passes add up to the radius: 6 gives 2 for each. Very small radii
    // still get a reach of 1.
    const int reach = std::max(1, static_cast<int>(std::lround(radius / kBlurPasses)));
    cairo_surface_flush(surface());
    unsigned char* pixels = cairo_image_surface_get_data(surface());
    const int stride = cairo_image_surface_get_stride(surface());
    std::vector<int> sums;
    for (int line = 0; line < height() * kChannels; ++line) {
        blurLine(pixels + line / kChannels * stride + line % kChannels, width(), kChannels, reach, sums);
    }
    for (int line = 0; line < width() * kChannels; ++line) {
        blurLine(pixels + line, height(), stride, reach, sums);
    }
    keepPremultiplied(pixels, width(), height(), stride);
    cairo_surface_mark_dirty(surface());
}

std::string Bitmap::png() const {
    std::string bytes;
    // Cairo takes a plain function pointer, so the lambda captures nothing and gets the string
    // through `target`.
    const auto append = [](void* target, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    check(cairo_surface_write_to_png_stream(surface(), append, &bytes));
    return bytes;
}

std::string Bitmap::packed() const {
    cairo_surface_flush(surface());
    const auto pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface()));
    return packed::pack(pixels, width(), height(), cairo_image_surface_get_stride(surface()) / kChannels);
}

Box inkOf(const Drawing& drawing) {
    // A recording surface without bounds notes the drawing instead of painting it, so nothing is
    // cut off. Callers draw again to paint, so a drawing must do the same each time that it runs.
    const std::shared_ptr<cairo_surface_t> recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr),
                                                     cairo_surface_destroy);
    drawOn(recording.get(), drawing);
    Box ink;
    cairo_recording_surface_ink_extents(recording.get(), &ink.x, &ink.y, &ink.width, &ink.height);
    return ink;
}

}  // namespace vorpa::bake
