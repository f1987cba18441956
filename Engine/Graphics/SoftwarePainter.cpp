#include "Engine/Graphics/SoftwarePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "Engine/Graphics/PixelRows.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Platform/WorkerPool.h"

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
/// Enough bands for the threads to share a frame evenly when its drawings crowd into part of it.
constexpr int kBandRows = 40;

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

/// A band of the surface's rows across its whole width, and what laying down its part of a frame keeps meanwhile.
class SoftwarePainter::Band {
public:
    Band(SDL_Surface& surface, PixelRect rows)
        : _surface(surface), _rows(rows), _row(surface.w), _mixedRows(kMixedColumns) {}

    /// Lays down the band's part of each order in turn, and then any clearing put off.
    void lay(std::span<const Order> orders) {
        for (const Order& order : orders)
            lay(order);
        clearWhenCovered();
    }

private:
    void lay(const Order& order);
    void lay(const Picture& picture);
    void lay(const Fill& fill);
    /// Triangles are laid by the painter, between bands.
    void lay(const Triangles&) {}
    /// Lays down a fill of the rows that show that was put off in case an opaque picture covered them.
    void clearWhenCovered(const PixelRect& covered = {});
    void fillOpaque(const PixelRect& area, Color color);
    void copy(const Source& source, const PixelRect& place);
    void warp(const Source& source, const PixelRect& place, const Transform& toSource);
    void put(const Source& source, std::span<const std::uint32_t> row, int x, int y);

    SDL_Surface& _surface;
    PixelRect _rows;
    PixelRect _shows;  ///< the band's rows of the order being laid down that show
    PixelRect _clip;
    std::vector<std::uint32_t> _row;
    std::vector<std::uint32_t> _mixedRows;  ///< two rows of a picture mixed, before a scaled row is sampled
    std::optional<Color> _clearing;         ///< an opaque fill of the rows that show, put off
};

SoftwarePainter::SoftwarePainter(Size size)
    : _surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                              SDL_PIXELFORMAT_XRGB8888)),
      _renderer(SDL_CreateSoftwareRenderer(_surface.get()), SDL_DestroyRenderer),
      _triangles(_renderer),
      _clip(whole()) {
    _orders.reserve(kOrdersHeld);
    _vertices.reserve(kVerticesHeld);
    for (int top = 0; top < _surface->h; top += kBandRows)
        _bands.push_back(
            std::make_unique<Band>(*_surface, PixelRect{0, top, _surface->w, std::min(kBandRows, _surface->h - top)}));
}

SoftwarePainter::~SoftwarePainter() = default;

SDL_Surface& SoftwarePainter::surface() {
    finish();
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
    const bool plain = isPlain(trimmed);
    const Size size{visible.width, visible.height};
    const PixelRect corner = placeOf(trimmed.origin);
    const PixelRect place =
        plain ? PixelRect{corner.x, corner.y, visible.width, visible.height} : pixelsOf(trimmed.bounds({{}, size}));
    _orders.push_back({Picture{frame.texture, source, trimmed, plain, coverage.solidTop, coverage.solidBottom, place,
                               plain ? Transform{} : trimmed.inverse()},
                       _clip});
}

void SoftwarePainter::fillRect(const PixelRect& area, Color color) {
    _orders.push_back({Fill{area, color}, _clip});
}

void SoftwarePainter::fillTriangles(std::span<const Vertex> vertices) {
    _orders.push_back({Triangles{_vertices.size(), vertices.size()}, _clip});
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

void SoftwarePainter::finish() {
    findShownRows();
    // SDL's triangles may touch pixels beside a band's clip, so they are laid across the whole surface at once.
    const auto isTriangles = [](const Order& order) { return std::holds_alternative<Triangles>(order.drawing); };
    for (auto first = _orders.begin();;) {
        const auto triangles = std::find_if(first, _orders.end(), isTriangles);
        layInBands({first, triangles});
        if (triangles == _orders.end()) break;
        layTriangles(*triangles);
        first = triangles + 1;
    }
    _orders.clear();
    _vertices.clear();
    _clip = whole();
}

void SoftwarePainter::findShownRows() {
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
}

void SoftwarePainter::layInBands(std::span<const Order> orders) {
    if (orders.empty()) return;
    WorkerPool::shared().share(_bands.size(), [&](std::size_t band) { _bands[band]->lay(orders); });
}

void SoftwarePainter::layTriangles(const Order& order) {
    const PixelRect clip = order.clip.intersection(order.shows);
    if (clip.isEmpty()) return;
    const auto& triangles = std::get<Triangles>(order.drawing);
    _triangles.setClip(clip);
    _triangles.fillTriangles(std::span{_vertices}.subspan(triangles.first, triangles.count));
    SDL_RenderFlush(_renderer.get());
}

PixelRect SoftwarePainter::replaced(const Order& order) const {
    const auto* picture = std::get_if<Picture>(&order.drawing);
    if (!picture || !picture->plain || picture->source.tint != kWhite) return {};
    const PixelRect& area = picture->source.area;
    const int top = std::max(area.y, picture->solidTop), bottom = std::min(area.y + area.height, picture->solidBottom);
    if (top >= bottom) return {};
    const PixelRect& place = picture->place;
    return order.clip.intersection({place.x, place.y + top - area.y, area.width, bottom - top});
}

void SoftwarePainter::Band::lay(const Order& order) {
    _shows = order.shows.intersection(_rows);
    _clip = order.clip.intersection(_shows);
    if (_clip.isEmpty()) return;
    std::visit([this](const auto& drawing) { lay(drawing); }, order.drawing);
}

void SoftwarePainter::Band::lay(const Picture& picture) {
    if (picture.plain) {
        copy(picture.source, picture.place);
    } else {
        warp(picture.source, picture.place, picture.toSource);
    }
}

void SoftwarePainter::Band::lay(const Fill& fill) {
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
    if (color.a == 255) return fillOpaque(area, color);
    for (int y = area.y; y < area.y + area.height; ++y)
        fillRow(rowOf(_surface, y) + area.x, area.width, premultiplied(color, Blend::Normal));
}

void SoftwarePainter::Band::clearWhenCovered(const PixelRect& covered) {
    if (!_clearing) return;
    if (covered != _shows) fillOpaque(_shows, *_clearing);
    _clearing.reset();
}

void SoftwarePainter::Band::fillOpaque(const PixelRect& area, Color color) {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_FillRect(&_surface, &rect, SDL_MapRGB(_surface.format, color.r, color.g, color.b));
}

void SoftwarePainter::Band::copy(const Source& source, const PixelRect& place) {
    const PixelRect shown = _clip.intersection(place);
    clearWhenCovered(source.replaces() ? shown : PixelRect{});
    if (shown.isEmpty()) return;
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        const std::uint32_t* row = rowOf(source.surface, source.area.y + y - place.y) + source.area.x;
        put(source, {row + (shown.x - place.x), static_cast<std::size_t>(shown.width)}, shown.x, y);
    }
}

void SoftwarePainter::Band::warp(const Source& source, const PixelRect& place, const Transform& toSource) {
    clearWhenCovered();
    const Size size{source.area.width, source.area.height};
    const PixelRect shown = _clip.intersection(place);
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

void SoftwarePainter::Band::put(const Source& source, std::span<const std::uint32_t> row, int x, int y) {
    std::uint32_t* target = rowOf(_surface, y) + x;
    if (source.replaces()) {
        // A plain copy of a row, which the compiler would otherwise move a pixel at a time.
        std::memcpy(target, row.data(), row.size_bytes());
    } else {
        blendRow(row, target, source.tint);
    }
}

}  // namespace vorpa
