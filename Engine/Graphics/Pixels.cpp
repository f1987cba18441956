/*
 * Turns decoded surfaces into premultiplied ARGB and answers the painters' questions about them.
 * Coverage and shortcuts are worked out on first request and remembered, so the pixels must not
 * change after that. Both read the surface without a check, and it is null after a failed
 * conversion or once an upload has released it.
 */
#include "Engine/Graphics/Pixels.h"

#include <algorithm>

#include <SDL.h>

#include "Engine/Graphics/PixelRows.h"

namespace vorpa {

namespace {

constexpr std::uint32_t kAlphaBits = 0xff000000;
/// An animated crop asks about ever new areas.
constexpr std::size_t kMaxCoverages = 1024;

Pixels::Coverage measure(const SDL_Surface& surface, const PixelRect& area) {
    int left = area.width, right = 0, top = area.height, bottom = 0;
    int solidFrom = 0, solidTop = 0, solidBottom = 0;
    for (int y = 0; y < area.height; ++y) {
        const std::uint32_t* row = rowOf(surface, area.y + y) + area.x;
        if (!std::all_of(row, row + area.width, [](std::uint32_t pixel) { return pixel >= kAlphaBits; })) {
            // The current run starts again below this row; of two runs equally long, the upper one
            // is kept.
            solidFrom = y + 1;
        } else if (y + 1 - solidFrom > solidBottom - solidTop) {
            solidTop = solidFrom;
            solidBottom = y + 1;
        }
        int first = 0, end = area.width;
        while (first < end && row[first] == 0)
            ++first;
        while (first < end && row[end - 1] == 0)
            --end;
        if (first == end) continue;
        left = std::min(left, first);
        right = std::max(right, end);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (left >= right) return {{}, false};
    // Visible columns 3 to 5 of an area 10 wide at x = 0 give `left` 3 and `right` 6, hence x = 2
    // and width 5. The intersection drops the extra pixel where it would leave the area.
    return {.visible = area.intersection({area.x + left - 1, area.y + top - 1, right - left + 2, bottom - top + 2}),
            .opaque = solidBottom - solidTop == area.height,
            .solidTop = area.y + solidTop,
            .solidBottom = area.y + solidBottom};
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

std::uint32_t* rowOf(const SDL_Surface& surface, int y) {
    return static_cast<std::uint32_t*>(surface.pixels) + y * (surface.pitch / 4);
}

Pixels::Pixels(Surface decoded) {
    constexpr auto kFormat = SDL_PIXELFORMAT_ARGB8888;
    if (decoded) surface.reset(SDL_ConvertSurfaceFormat(decoded.get(), kFormat, 0));
    if (!surface) return;
    SDL_PremultiplyAlpha(surface->w, surface->h, kFormat, surface->pixels, surface->pitch, kFormat, surface->pixels,
                         surface->pitch);
}

std::unique_ptr<Pixels> Pixels::premultiplied(Surface argb) {
    std::unique_ptr<Pixels> pixels{new Pixels};
    pixels->surface = std::move(argb);
    return pixels;
}

Pixels::~Pixels() {
    // SDL destroys a renderer's textures along with it, so once the renderer has expired this
    // pointer must not be used.
    if (isUploaded()) SDL_DestroyTexture(uploaded);
}

const Shortcuts* Pixels::shortcuts() {
    // Finding none also leaves a null pointer, so a flag records that the search was made.
    if (!_shortcutsFound) _shortcuts = Shortcuts::of(*surface);
    _shortcutsFound = true;
    return _shortcuts.get();
}

Pixels::Coverage Pixels::coverage(const PixelRect& area) {
    if (const auto known = _coverages.find(area); known != _coverages.end()) return known->second;
    if (_coverages.size() >= kMaxCoverages) _coverages.clear();
    return _coverages[area] = measure(*surface, area.intersection({0, 0, surface->w, surface->h}));
}

}  // namespace vorpa
