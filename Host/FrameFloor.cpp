/*
 * Times SDL alone as it draws a fixed scene into a surface in memory, with no window involved. The
 * surface, renderer and textures are made before the clock starts, so the result covers drawing
 * but not setup. Each frame copies the backdrop over the whole target and then blends the quads on
 * top, and the total is divided by the number of frames.
 */
#include "Host/FrameFloor.h"

#include <array>
#include <chrono>
#include <memory>

#include <SDL.h>

#include "Engine/Director.h"

namespace vorpa {
namespace {

constexpr int kQuads = 40;
constexpr float kQuadSide = 160;

// The freeing function is part of the type, so the pointer needs no deleter passed in.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

Owned<SDL_Texture, SDL_DestroyTexture> makeTexture(SDL_Renderer* renderer, int width, int height, bool blended) {
    Owned<SDL_Surface, SDL_FreeSurface> pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y) {
        // Rows are found through `pitch`, which counts bytes and may be more than four times the
        // width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < width; ++x) {
            // Alpha rises from left to right, so that blending has real work to do: at width 160,
            // x = 80 gives 127 and x = 159 gives 253.
            const Uint8 alpha = blended ? static_cast<Uint8>(255 * x / width) : 255;
            row[x] = SDL_MapRGBA(pixels->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 128, alpha);
        }
    }
    Owned<SDL_Texture, SDL_DestroyTexture> texture(SDL_CreateTextureFromSurface(renderer, pixels.get()));
    SDL_SetTextureBlendMode(texture.get(), blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return texture;
}

void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, float x, float y) {
    const auto corner = [&](float dx, float dy) {
        return SDL_Vertex{{x + dx * kQuadSide, y + dy * kQuadSide}, {255, 255, 255, 255}, {dx, dy}};
    };
    const std::array vertices{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    // Two triangles share the diagonal from corner 0 to corner 2.
    const std::array indices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace

double measureFrameFloor(int frames) {
    const int width = static_cast<int>(kDesignSize.width), height = static_cast<int>(kDesignSize.height);
    Owned<SDL_Surface, SDL_FreeSurface> target(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
    Owned<SDL_Renderer, SDL_DestroyRenderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
    const auto backdrop = makeTexture(renderer.get(), width, height, false);
    const auto quad = makeTexture(renderer.get(), static_cast<int>(kQuadSide), static_cast<int>(kQuadSide), true);

    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_RenderCopy(renderer.get(), backdrop.get(), nullptr, nullptr);
        // Quads move right by one pixel a frame, and the remainder keeps them inside the target,
        // which must exceed 160 both ways.
        for (int i = 0; i < kQuads; ++i)
            drawQuad(renderer.get(), quad.get(), static_cast<float>((i * 97 + frame) % (width - 160)),
                     static_cast<float>((i * 53) % (height - 160)));
        // SDL queues drawing commands, so without the flush their work could fall outside the
        // measured time.
        SDL_RenderFlush(renderer.get());
    }
    // `frames` is the divisor and must be above zero.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

}  // namespace vorpa
