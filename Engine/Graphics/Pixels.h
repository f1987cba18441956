#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>

#include "Engine/Graphics/SpriteFrame.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vorpa {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A row of a surface with four bytes a pixel.
std::uint32_t* rowOf(const SDL_Surface& surface, int y);

struct Shortcuts;

/// A texture's premultiplied ARGB pixels, in memory or on the graphics card, and what the painters know about them.
struct Pixels {
    /// What there is to see in an area.
    struct Coverage {
        PixelRect visible;  ///< without the transparent margins, but for one pixel that keeps edges smooth
        bool opaque = true;
        /// The longest run of rows on the surface, from `solidTop` to before `solidBottom`, that are wholly opaque.
        int solidTop = 0;
        int solidBottom = 0;
    };

    /// Takes a surface of any format with straight alpha, or null.
    explicit Pixels(Surface decoded);
    /// Takes a surface of premultiplied ARGB as it is, or null.
    static std::unique_ptr<Pixels> premultiplied(Surface argb);
    ~Pixels();

    /// Needs `surface`.
    Coverage coverage(const PixelRect& area);
    /// The shortcuts through the surface, if any, found the first time. Needs `surface`.
    const Shortcuts* shortcuts();
    bool isUploaded() const { return uploaded && !renderer.expired(); }

    Surface surface;
    SDL_Texture* uploaded = nullptr;  ///< dies with `renderer` at the latest
    std::weak_ptr<SDL_Renderer> renderer;

private:
    Pixels() = default;

    /// The nodes of the areas asked about come from a pool of their own, which keeps them when the areas are forgotten,
    /// so that an animated crop that asks about new areas every frame does not allocate.
    std::pmr::unsynchronized_pool_resource _coverageNodes;
    std::pmr::map<PixelRect, Coverage> _coverages{&_coverageNodes};
    std::unique_ptr<Shortcuts> _shortcuts;
    bool _shortcutsFound = false;
};

}  // namespace vorpa
