#include "Engine/Graphics/SoftwarePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "Engine/Graphics/PixelRows.h"
#include "Engine/Graphics/Texture.h"

namespace vorpa {

namespace {

constexpr float kNegligible = 1e-4f;
/// The widest run of a picture's columns whose rows are mixed before they are sampled; wider runs are sampled whole.
constexpr std::size_t kMixedColumns = 4096;
/// Room for the drawings of a busy frame, so that holding them allocates nothing.
constexpr std::size_t kOrdersHeld = 2048;
constexpr std::size_t kVerticesHeld = 8192;
/// A picture squeezed more than this is too thin to see.
constexpr float kMaxStride = 4096;

bool isPlain(const Transform& transform) {
    return (transform.xAxis - Vec2{1, 0}).length() < kNegligible &&
           (transform.yAxis - Vec2{0, 1}).length() < kNegligible;
}

/// A run of strides along a row of pixels.
struct Run {
    float first;
    float end;

    /// Keeps the strides at which `start + stride * n` lies between 0 and `limit`.
    void keepWithin(float start, float stride, float limit) {
        if (std::abs(stride) < kNegligible) {
            if (start < -kSlack || start > limit + kSlack) end = first;
            return;
        }
        const float enters = -start / stride, leaves = (limit - start) / stride;
        first = std::max(first, std::ceil(std::min(enters, leaves) - kSlack));
        end = std::min(end, std::floor(std::max(enters, leaves) + kSlack) + 1);
    }

    /// Rounding must not open a seam between pictures that meet.
    static constexpr float kSlack = 0.01f;
};

/// The pixel at which a picture copied from `corner` starts, in a rectangle of no size.
PixelRect placeOf(Vec2 corner) {
    // The nudge makes the letters of a text that lies on half pixels all round the same way.
    return pixelsOf({corner - Vec2{Run::kSlack, Run::kSlack}, {}});
}

}  // namespace

SoftwarePainter::SoftwarePainter(Size size)
    : _surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                              SDL_PIXELFORMAT_XRGB8888)),
      _renderer(SDL_CreateSoftwareRenderer(_surface.get()), SDL_DestroyRenderer),
      _triangles(_renderer),
      _shows(whole()),
      _row(_surface->w),
      _mixedRows(kMixedColumns) {
    _orders.reserve(kOrdersHeld);
    _vertices.reserve(kVerticesHeld);
}

SDL_Surface& SoftwarePainter::surface() {
    finish();
    clearWhenCovered();
    return *_surface;
}

PixelRect SoftwarePainter::whole() const {
    return {0, 0, _surface->w, _surface->h};
}

void SoftwarePainter::drawPicture(const SpriteFrame& frame, const Transform& toPixels, Color tint, Blend blend) {
    Pixels& pixels = frame.texture->pixels();
    if (!pixels.surface) return;
    const Pixels::Coverage coverage = pixels.coverage(frame.area);
    const PixelRect& visible = coverage.visible;
    if (visible.isEmpty()) return;

    Transform trimmed = toPixels;
    trimmed.origin = toPixels.apply({visible.x - frame.area.x, visible.y - frame.area.y});
    const Source source{*pixels.surface, visible, premultiplied(tint, blend), coverage.opaque};
    _orders.push_back(
        {Picture{frame.texture, source, trimmed, isPlain(trimmed), coverage.solidTop, coverage.solidBottom}, _clip});
}

void SoftwarePainter::fillRect(const PixelRect& area, Color color) {
    _orders.push_back({Fill{area, color}, _clip});
}

void SoftwarePainter::fillTriangles(std::span<const Vertex> vertices) {
    _orders.push_back({Triangles{_vertices.size(), vertices.size()}, _clip});
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

void SoftwarePainter::finish() {
    // From the last order back, the band of rows that opaque pictures across the whole width have not yet covered.
    int top = 0, bottom = _surface->h;
    for (auto order = _orders.rbegin(); order != _orders.rend(); ++order) {
        order->shows = {0, top, _surface->w, std::max(0, bottom - top)};
        const PixelRect covered = replaced(*order);
        if (covered.isEmpty() || covered.x > 0 || covered.x + covered.width < _surface->w) continue;
        const int coveredEnd = covered.y + covered.height;
        if (covered.y < bottom && coveredEnd >= bottom) bottom = covered.y;
        if (covered.y <= top && coveredEnd > top) top = coveredEnd;
    }
    for (const Order& order : _orders)
        lay(order);
    _orders.clear();
    _vertices.clear();
    _shows = whole();
    _clip = whole();
}

PixelRect SoftwarePainter::replaced(const Order& order) const {
    const auto* picture = std::get_if<Picture>(&order.drawing);
    if (!picture || !picture->plain || picture->source.tint != kWhite) return {};
    const PixelRect& area = picture->source.area;
    const int top = std::max(area.y, picture->solidTop), bottom = std::min(area.y + area.height, picture->solidBottom);
    if (top >= bottom) return {};
    const PixelRect place = placeOf(picture->toPixels.origin);
    return order.clip.intersection({place.x, place.y + top - area.y, area.width, bottom - top});
}

void SoftwarePainter::lay(const Order& order) {
    _shows = order.shows;
    _clip = order.clip.intersection(order.shows);
    if (_clip.isEmpty()) return;
    std::visit([this](const auto& drawing) { lay(drawing); }, order.drawing);
}

void SoftwarePainter::lay(const Picture& picture) {
    if (picture.plain) {
        copy(picture.source, picture.toPixels.origin);
    } else {
        warp(picture.source, picture.toPixels);
    }
}

void SoftwarePainter::lay(const Fill& fill) {
    const PixelRect area = fill.area.intersection(_clip);
    const Color color = fill.color;
    const bool coversAll = color.a == 255 && area == _shows;
    clearWhenCovered(coversAll ? area : PixelRect{});
    if (coversAll) {
        // A backdrop drawn next usually covers it all.
        _clearing = color;
        return;
    }
    if (area.isEmpty()) return;
    if (color.a == 255) {
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_FillRect(_surface.get(), &rect, SDL_MapRGB(_surface->format, color.r, color.g, color.b));
        return;
    }
    for (int y = area.y; y < area.y + area.height; ++y)
        fillRow(rowOf(*_surface, y) + area.x, area.width, premultiplied(color, Blend::Normal));
}

void SoftwarePainter::lay(const Triangles& triangles) {
    clearWhenCovered();
    _triangles.setClip(_clip);
    _triangles.fillTriangles(std::span{_vertices}.subspan(triangles.first, triangles.count));
    SDL_RenderFlush(_renderer.get());
}

void SoftwarePainter::clearWhenCovered(const PixelRect& covered) {
    if (!_clearing) return;
    if (covered != _shows) {
        const SDL_Rect rect{_shows.x, _shows.y, _shows.width, _shows.height};
        SDL_FillRect(_surface.get(), &rect, SDL_MapRGB(_surface->format, _clearing->r, _clearing->g, _clearing->b));
    }
    _clearing.reset();
}

void SoftwarePainter::copy(const Source& source, Vec2 corner) {
    const PixelRect place = placeOf(corner);
    const PixelRect shown = _clip.intersection({place.x, place.y, source.area.width, source.area.height});
    clearWhenCovered(source.replaces() ? shown : PixelRect{});
    if (shown.isEmpty()) return;
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        const std::uint32_t* row = rowOf(source.surface, source.area.y + y - place.y) + source.area.x;
        put(source, {row + (shown.x - place.x), static_cast<std::size_t>(shown.width)}, shown.x, y);
    }
}

void SoftwarePainter::warp(const Source& source, const Transform& toPixels) {
    clearWhenCovered();
    const Size size{source.area.width, source.area.height};
    const PixelRect shown = _clip.intersection(pixelsOf(toPixels.bounds({{}, size})));
    const Transform toSource = toPixels.inverse();
    const Vec2 stride = toSource.xAxis;
    if (!(stride.length() < kMaxStride)) return;
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        const Vec2 start = toSource.apply({shown.x + 0.5f, y + 0.5f});
        Run run{0, static_cast<float>(shown.width)};
        run.keepWithin(start.x, stride.x, size.width);
        run.keepWithin(start.y, stride.y, size.height);
        if (run.first >= run.end) continue;
        const auto row = std::span{_row}.first(static_cast<std::size_t>(run.end - run.first));
        sampleRow(source.surface, source.area, start + stride * run.first, stride, row, _mixedRows);
        put(source, row, shown.x + static_cast<int>(run.first), y);
    }
}

void SoftwarePainter::put(const Source& source, std::span<const std::uint32_t> row, int x, int y) {
    std::uint32_t* target = rowOf(*_surface, y) + x;
    if (source.replaces()) {
        // A plain copy of a row, which the compiler would otherwise move a pixel at a time.
        std::memcpy(target, row.data(), row.size_bytes());
    } else {
        blendRow(row, target, source.tint);
    }
}

}  // namespace vorpa
