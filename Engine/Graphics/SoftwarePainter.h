#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Graphics/Pixels.h"
#include "Engine/Graphics/RendererPainter.h"
#include "Engine/Graphics/SampledRows.h"

namespace vorpa {

/// Paints on a surface in memory. Triangles go to SDL's software renderer, but pictures are laid down here: that
/// renderer is slow at tinting them, moves scaled ones in whole pixels and does not filter skewed ones.
///
/// What a frame draws is held until it is finished, so that nothing is laid under the rows that an opaque picture
/// drawn later across the whole width covers, such as a machine's panels over a celebration. It is then laid down in
/// bands of rows, shared out among the program's worker threads: each band lays every drawing in turn, so that every
/// pixel comes out as it would on one thread.
///
/// A frame starts by covering the whole surface, so a band whose drawings are those of the frame before already shows
/// them, and is not laid down again: a screen at rest costs only the walk through its nodes.
class SoftwarePainter : public Painter {
public:
    explicit SoftwarePainter(Size size);
    ~SoftwarePainter() override;

    /// What has been painted so far.
    SDL_Surface& surface();
    /// Whether a frame is shared out among the worker threads, as it is unless told otherwise.
    void shareOut(bool shares) { _shares = shares; }
    bool sharesOut() const { return _shares; }
    /// The runs of rows that the last frame laid down, top to bottom; the other rows were as it drew them already.
    std::span<const PixelRect> changedRows() const { return _changedRows; }

    void drawPicture(const SpriteFrame& frame, const Transform& toPixels, Color tint, Blend blend) override;
    void fillRect(const PixelRect& area, Color color) override;
    void fillTriangles(std::span<const Vertex> vertices) override;
    void setClip(const PixelRect& clip) override { _clip = clip; }
    void finish() override;

private:
    struct Source {
        const SDL_Surface& surface;
        PixelRect area;
        Color tint;  ///< premultiplied
        bool opaque;
        const Shortcuts* shortcuts;  ///< through the surface, if any, where the picture is scaled or turned

        /// Whether its pixels replace those under them rather than blend with them.
        bool replaces() const { return opaque && tint == kWhite; }
    };
    struct Picture {
        std::shared_ptr<Texture> texture;  ///< keeps the source's pixels
        Source source;
        Transform toPixels;  ///< of the source's area
        bool plain;          ///< neither scaled nor turned
        int solidTop;        ///< the longest run of wholly opaque rows on the source's surface
        int solidBottom;
        PixelRect place;                       ///< the pixels that it may touch, found once for every band
        Transform toSource;                    ///< from the surface's pixels into the source's area
        SampledRows::Picture* kept = nullptr;  ///< its rows as sampled in frames before, when scaled or turned
    };
    struct Fill {
        PixelRect area;
        Color color;
    };
    struct Triangles {
        std::size_t first;
        std::size_t count;
    };
    struct Order {
        std::variant<Picture, Fill, Triangles> drawing;
        PixelRect clip;
        PixelRect shows;  ///< the rows that no opaque picture drawn later covers
    };

    class Band;

    PixelRect whole() const;
    /// The pixels that a picture copied untinted replaces whatever lies under them: its rows that are wholly opaque.
    PixelRect replaced(const Order& order) const;
    /// Sets the rows of every order that no opaque picture drawn later covers.
    void findShownRows();
    /// The rows where an order may change pixels.
    PixelRect reach(const Order& order) const;
    /// What the pixels that an order lays down depend on.
    std::uint64_t digest(const Order& order) const;
    /// Finds the bands whose drawings differ from those of the frame before.
    void findChangedBands();
    /// The bands that hold any of `rows`, as a first index and one past the last.
    std::pair<std::size_t, std::size_t> bandsWithin(const PixelRect& rows) const;
    /// Lays down orders that hold no triangles.
    void layInBands(std::span<const Order> orders);
    void layTriangles(const Order& order);
    /// Whether an order reaches a band that this frame lays down.
    bool reachesChangedBands(const Order& order) const;
    /// Finds the rows kept for each scaled or turned picture that this frame lays down as the frame before drew it.
    void findKeptRows();
    /// The most samples that a row of the surface within `columns` takes of a scaled or turned picture.
    static int widestRow(const Picture& picture, const PixelRect& columns);

    Surface _surface;
    std::shared_ptr<SDL_Renderer> _renderer;
    RendererPainter _triangles;
    PixelRect _clip;
    bool _shares = true;
    std::vector<Order> _orders;
    std::vector<Vertex> _vertices;
    std::vector<std::unique_ptr<Band>> _bands;
    std::vector<std::uint64_t> _marks;      ///< a digest of each band's drawings in this frame
    std::vector<std::uint64_t> _laidMarks;  ///< and in the frame before
    std::vector<char> _changed;             ///< of each band
    std::vector<std::size_t> _changedBands;
    std::vector<PixelRect> _changedRows;
    SampledRows _sampled;
};

}  // namespace vorpa
