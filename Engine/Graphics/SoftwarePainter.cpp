#include "Engine/Graphics/SoftwarePainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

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
/// Room for the sampled rows of this many scaled or turned pictures drawn the same way frame after frame, and for as
/// many pixels as a screen holds, which takes a machine's scaled cabinet and its glows, or the forty lines of a win
/// drawn as turned pieces: a picture's rows take only as many pixels as its widest row samples.
constexpr std::size_t kPicturesKept = 256;
constexpr int kScreensKept = 1;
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

/// Where the surface's row `y` starts on a picture that `toSource` maps into `area`, from column `left` on, and the
/// strides of its `width` columns that fall on the picture.
struct RowOnPicture {
    Vec2 start;
    Run run;

    RowOnPicture(const Transform& toSource, const PixelRect& area, int left, int width, int y)
        : start(toSource.apply({static_cast<float>(left) + 0.5f, static_cast<float>(y) + 0.5f})),
          run{0, static_cast<float>(width)} {
        run.keepWithin(start.x, toSource.xAxis.x, static_cast<float>(area.width));
        run.keepWithin(start.y, toSource.xAxis.y, static_cast<float>(area.height));
    }

    int length() const { return std::max(0, static_cast<int>(run.end - run.first)); }
};

/// SDL's triangles may touch pixels this far beside their clip.
constexpr int kTriangleSpill = 2;

PixelRect grown(const PixelRect& rect, int by) {
    return rect.isEmpty() ? rect : PixelRect{rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

/// A digest of plain values, word by word.
class Digest {
public:
    template <class Plain>
    requires std::is_trivially_copyable_v<Plain> Digest& add(const Plain& value) {
        return addBytes(&value, sizeof value);
    }
    Digest& addBytes(const void* bytes, std::size_t size) {
        const auto* byte = static_cast<const unsigned char*>(bytes);
        for (; size >= sizeof(std::uint64_t); size -= sizeof(std::uint64_t), byte += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, byte, sizeof word);
            mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, byte, size);
        mix(tail ^ size);
        return *this;
    }
    std::uint64_t value() const { return _value; }

    /// Folds `next` into `value`, so that the order of the values counts.
    static std::uint64_t fold(std::uint64_t value, std::uint64_t next) {
        return (std::rotl(value, 23) ^ next) * kMultiplier;
    }

private:
    void mix(std::uint64_t word) {
        _value = fold(_value, word);
        _value ^= _value >> 29;
    }

    static constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15;
    std::uint64_t _value = 0xcbf29ce484222325;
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
        : _surface(surface),
          _rows(rows),
          _row(surface.w),
          _mixedRows(kMixedColumns),
          _columns(static_cast<std::size_t>(surface.w)) {}

    const PixelRect& rows() const { return _rows; }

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
    void copy(const Picture& picture);
    void warp(const Picture& picture);
    /// Samples a scaled or turned picture along the surface's row `y` within `columns`, into `room`: the samples, and
    /// the column of the first.
    std::pair<std::span<const std::uint32_t>, int> sampleAlong(const Picture& picture, const PixelRect& columns, int y,
                                                               std::span<std::uint32_t> room);
    /// Lays a row of a picture's pixels down, copying them where they are `solid`, wholly opaque, and shown untinted.
    void put(const Source& source, std::span<const std::uint32_t> row, int x, int y, bool solid = false);

    SDL_Surface& _surface;
    PixelRect _rows;
    PixelRect _shows;  ///< the band's rows of the order being laid down that show
    PixelRect _clip;
    std::vector<std::uint32_t> _row;
    std::vector<std::uint32_t> _mixedRows;  ///< two rows of a picture mixed, before a scaled row is sampled
    SampledColumns _columns;                ///< where the samples of an upright picture's rows fall
    std::optional<Color> _clearing;         ///< an opaque fill of the rows that show, put off
};

SoftwarePainter::SoftwarePainter(Size size)
    : _surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                              SDL_PIXELFORMAT_XRGB8888)),
      _renderer(SDL_CreateSoftwareRenderer(_surface.get()), SDL_DestroyRenderer),
      _triangles(_renderer),
      _clip(whole()),
      _sampled(_surface->h, kPicturesKept, static_cast<std::size_t>(kScreensKept * _surface->w * _surface->h)) {
    _orders.reserve(kOrdersHeld);
    _vertices.reserve(kVerticesHeld);
    for (int top = 0; top < _surface->h; top += kBandRows)
        _bands.push_back(
            std::make_unique<Band>(*_surface, PixelRect{0, top, _surface->w, std::min(kBandRows, _surface->h - top)}));
    // No frame has laid anything down yet: every band differs from the frame before.
    _marks.assign(_bands.size(), 0);
    _laidMarks.assign(_bands.size(), ~std::uint64_t{0});
    _changed.assign(_bands.size(), 0);
    _changedBands.reserve(_bands.size());
    _changedRows.reserve(_bands.size());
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
    const bool plain = isPlain(trimmed);
    const Source source{*pixels.surface, visible, premultiplied(tint, blend), coverage.opaque,
                        plain ? nullptr : pixels.shortcuts()};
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
    if (_orders.empty()) return;
    findShownRows();
    findChangedBands();
    findKeptRows();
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
    _sampled.endFrame();
}

void SoftwarePainter::findKeptRows() {
    for (Order& order : _orders) {
        auto* picture = std::get_if<Picture>(&order.drawing);
        if (!picture || picture->plain) continue;
        // A band samples the columns of its clip, which reaches across the surface's whole width.
        const PixelRect columns = order.clip.intersection(whole()).intersection(picture->place);
        if (columns.isEmpty()) continue;
        const SampledRows::Way way{.serial = picture->texture->serial(),
                                   .area = picture->source.area,
                                   .toPixels = picture->toPixels,
                                   .left = columns.x,
                                   .width = columns.width};
        const std::uint64_t digest = Digest().add(way).value();
        if (!reachesChangedBands(order)) {
            _sampled.note(digest);
            continue;
        }
        picture->kept = _sampled.find(way, digest);
        if (!picture->kept && _sampled.drewBefore(digest))
            picture->kept = _sampled.keep(way, digest, columns, widestRow(*picture, columns));
    }
}

int SoftwarePainter::widestRow(const Picture& picture, const PixelRect& columns) {
    int widest = 0;
    for (int y = columns.y; y < columns.y + columns.height; ++y)
        widest =
            std::max(widest, RowOnPicture(picture.toSource, picture.source.area, columns.x, columns.width, y).length());
    return widest;
}

bool SoftwarePainter::reachesChangedBands(const Order& order) const {
    const auto [first, end] = bandsWithin(reach(order));
    return std::ranges::any_of(std::span{_changed}.subspan(first, end - first), [](char changed) { return changed; });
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

PixelRect SoftwarePainter::reach(const Order& order) const {
    const PixelRect limit = order.clip.intersection(order.shows);
    if (const auto* picture = std::get_if<Picture>(&order.drawing)) {
        const Size size{picture->source.area.width, picture->source.area.height};
        return limit.intersection(grown(pixelsOf(picture->toPixels.bounds({{}, size})), 1));
    }
    if (const auto* fill = std::get_if<Fill>(&order.drawing)) return limit.intersection(fill->area);
    const auto& triangles = std::get<Triangles>(order.drawing);
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (const Vertex& vertex : std::span{_vertices}.subspan(triangles.first, triangles.count)) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    if (triangles.count == 0) return {};
    const PixelRect box = grown(pixelsOf({low, {high.x - low.x, high.y - low.y}}), 1);
    return grown(limit.intersection(box), kTriangleSpill);
}

std::uint64_t SoftwarePainter::digest(const Order& order) const {
    Digest digest;
    digest.add(order.drawing.index()).add(order.clip).add(order.shows);
    if (const auto* picture = std::get_if<Picture>(&order.drawing)) {
        const Source& source = picture->source;
        digest.add(picture->texture->serial()).add(source.area).add(source.tint);
        digest.add(source.opaque).add(picture->toPixels);
    } else if (const auto* fill = std::get_if<Fill>(&order.drawing)) {
        digest.add(fill->area).add(fill->color);
    } else {
        const auto& triangles = std::get<Triangles>(order.drawing);
        digest.addBytes(_vertices.data() + triangles.first, triangles.count * sizeof(Vertex));
    }
    return digest.value();
}

std::pair<std::size_t, std::size_t> SoftwarePainter::bandsWithin(const PixelRect& rows) const {
    if (rows.isEmpty()) return {0, 0};
    const int last = std::min(_surface->h, rows.y + rows.height) - 1;
    const int first = std::max(0, rows.y);
    if (first > last) return {0, 0};
    return {static_cast<std::size_t>(first / kBandRows), static_cast<std::size_t>(last / kBandRows) + 1};
}

void SoftwarePainter::findChangedBands() {
    std::ranges::fill(_marks, 0);
    for (const Order& order : _orders) {
        const auto [first, end] = bandsWithin(reach(order));
        const std::uint64_t mark = end > first ? digest(order) : 0;
        for (std::size_t band = first; band < end; ++band)
            _marks[band] = Digest::fold(_marks[band], mark);
    }
    for (std::size_t band = 0; band < _bands.size(); ++band)
        _changed[band] = _marks[band] != _laidMarks[band];
    // Triangles are laid across all the rows they reach at once, after the bands under them: when one of those bands
    // is laid again, they all are.
    for (bool spread = true; spread;) {
        spread = false;
        for (const Order& order : _orders) {
            if (!std::holds_alternative<Triangles>(order.drawing)) continue;
            const auto [first, end] = bandsWithin(reach(order));
            const auto bands = std::span{_changed}.subspan(first, end - first);
            if (std::ranges::all_of(bands, [&](char changed) { return changed == bands.front(); })) continue;
            std::ranges::fill(bands, 1);
            spread = true;
        }
    }
    _changedBands.clear();
    _changedRows.clear();
    for (std::size_t band = 0; band < _bands.size(); ++band) {
        if (!_changed[band]) continue;
        const PixelRect& rows = _bands[band]->rows();
        if (!_changedBands.empty() && _changedBands.back() + 1 == band) {
            _changedRows.back().height += rows.height;
        } else {
            _changedRows.push_back(rows);
        }
        _changedBands.push_back(band);
    }
    std::swap(_marks, _laidMarks);
}

void SoftwarePainter::layInBands(std::span<const Order> orders) {
    if (orders.empty() || _changedBands.empty()) return;
    const auto lay = [&](std::size_t index) { _bands[_changedBands[index]]->lay(orders); };
    if (!_shares) {
        for (std::size_t index = 0; index < _changedBands.size(); ++index)
            lay(index);
        return;
    }
    WorkerPool::shared().share(_changedBands.size(), [&](std::size_t index) { lay(index); });
}

void SoftwarePainter::layTriangles(const Order& order) {
    const PixelRect clip = order.clip.intersection(order.shows);
    if (clip.isEmpty()) return;
    if (!reachesChangedBands(order)) return;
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
        copy(picture);
    } else {
        warp(picture);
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

void SoftwarePainter::Band::copy(const Picture& picture) {
    const Source& source = picture.source;
    const PixelRect& place = picture.place;
    const PixelRect shown = _clip.intersection(place);
    clearWhenCovered(source.replaces() ? shown : PixelRect{});
    if (shown.isEmpty()) return;
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        const int sourceY = source.area.y + y - place.y;
        const std::uint32_t* row = rowOf(source.surface, sourceY) + source.area.x;
        const bool solid = sourceY >= picture.solidTop && sourceY < picture.solidBottom;
        put(source, {row + (shown.x - place.x), static_cast<std::size_t>(shown.width)}, shown.x, y, solid);
    }
}

void SoftwarePainter::Band::warp(const Picture& picture) {
    clearWhenCovered();
    const PixelRect shown = _clip.intersection(picture.place);
    if (!(picture.toSource.xAxis.length() < kMaxStride)) return;
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        const auto sample = [&](std::span<std::uint32_t> room) { return sampleAlong(picture, shown, y, room); };
        const auto [row, left] = picture.kept && picture.kept->holds(y) ? picture.kept->row(y, sample) : sample(_row);
        if (!row.empty()) put(picture.source, row, left, y);
    }
}

std::pair<std::span<const std::uint32_t>, int> SoftwarePainter::Band::sampleAlong(const Picture& picture,
                                                                                  const PixelRect& columns, int y,
                                                                                  std::span<std::uint32_t> room) {
    const Source& source = picture.source;
    const Vec2 stride = picture.toSource.xAxis;
    const RowOnPicture along(picture.toSource, source.area, columns.x, columns.width, y);
    if (along.length() == 0) return {{}, columns.x};
    const auto row = room.first(static_cast<std::size_t>(along.length()));
    sampleRow(source.surface, source.area, along.start + stride * along.run.first, stride, row, _mixedRows,
              source.shortcuts, &_columns);
    return {row, columns.x + static_cast<int>(along.run.first)};
}

void SoftwarePainter::Band::put(const Source& source, std::span<const std::uint32_t> row, int x, int y, bool solid) {
    std::uint32_t* target = rowOf(_surface, y) + x;
    if (source.replaces() || (solid && source.tint == kWhite)) {
        // A plain copy of a row, which the compiler would otherwise move a pixel at a time.
        std::memcpy(target, row.data(), row.size_bytes());
    } else {
        blendRow(row, target, source.tint);
    }
}

}  // namespace vorpa
