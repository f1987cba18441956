#pragma once

#include <optional>

#include "Engine/Graphics/Pixels.h"
#include "Engine/Graphics/RendererPainter.h"

namespace vorpa {

/// Paints on a surface in memory. Triangles go to SDL's software renderer, but pictures are laid down here: that
/// renderer is slow at tinting them, moves scaled ones in whole pixels and does not filter skewed ones.
class SoftwarePainter : public Painter {
public:
    explicit SoftwarePainter(Size size);

    /// What has been painted so far.
    SDL_Surface& surface();

    void drawPicture(const SpriteFrame& frame, const Transform& toPixels, Color tint, Blend blend) override;
    void fillRect(const PixelRect& area, Color color) override;
    void fillTriangles(std::span<const Vertex> vertices) override;
    void setClip(const PixelRect& clip) override { _clip = clip; }

private:
    struct Source {
        const SDL_Surface& surface;
        PixelRect area;
        Color tint;  ///< premultiplied
        bool opaque;
    };

    PixelRect whole() const;
    /// Lays down a fill of the whole surface that was put off in case an opaque picture covered it.
    void clearWhenCovered(const PixelRect& covered = {});
    void copy(const Source& source, Vec2 corner);
    void warp(const Source& source, const Transform& toPixels);
    void put(const Source& source, std::span<const std::uint32_t> row, int x, int y);

    Surface _surface;
    std::shared_ptr<SDL_Renderer> _renderer;
    RendererPainter _triangles;
    PixelRect _clip;
    std::vector<std::uint32_t> _row;
    std::vector<std::uint32_t> _mixedRows;  ///< two rows of a picture mixed, before a scaled row is sampled
    std::optional<Color> _clearing;         ///< an opaque fill of the whole surface, put off
};

}  // namespace vorpa
