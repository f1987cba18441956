/*
 * Draws pictures, rectangles and triangles through an SDL renderer. A picture's texture is
 * uploaded the first time it is drawn and reused while that renderer lives; a picture that cannot
 * be uploaded is skipped. Pictures blend as premultiplied pixels by a mode set on their texture,
 * while fills and triangles use straight alpha by the mode set on the renderer.
 */
#include "Engine/Graphics/RendererPainter.h"

#include <array>
#include <cmath>

#include <SDL.h>

#include "Engine/Graphics/Pixels.h"
#include "Engine/Graphics/Texture.h"

namespace vorpa {

namespace {

SDL_Vertex toSdl(const Vertex& vertex, Vec2 inTexture = {}) {
    const Color color = vertex.color;
    return {{vertex.position.x, vertex.position.y}, {color.r, color.g, color.b, color.a}, {inTexture.x, inTexture.y}};
}

// Colour becomes source + target * (1 - source alpha), as the source is already multiplied by its
// alpha: 64 at alpha 128 over 200 gives about 164. The target's own alpha stays as it was.
SDL_BlendMode premultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

}  // namespace

RendererPainter::RendererPainter(std::shared_ptr<SDL_Renderer> renderer) : _renderer(std::move(renderer)) {
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

void RendererPainter::drawPicture(const SpriteFrame& frame, const Transform& toPixels, Color tint, Blend blend) {
    SDL_Texture* texture = upload(*frame.texture);
    if (!texture) return;
    const bool unscaled = toPixels.xAxis == Vec2{1, 0} && toPixels.yAxis == Vec2{0, 1};
    Transform placed = toPixels;
    // On whole pixels each texel meets one pixel, so linear filtering does not blur an unscaled
    // picture.
    if (unscaled) placed.origin = {std::round(placed.origin.x), std::round(placed.origin.y)};
    // Filtering would otherwise reach into the neighbours on the sheet.
    const float inset = unscaled ? 0.f : 0.5f;
    const PixelRect& area = frame.area;
    const auto corner = [&](float across, float down) {
        // A scaled area 32 wide at x = 64 is read from 64.5 to 95.5, the centres of its outer
        // texels, yet still drawn at its full size.
        const Vec2 inTexture{(area.x + mix(inset, area.width - inset, across)) / frame.texture->width(),
                             (area.y + mix(inset, area.height - inset, down)) / frame.texture->height()};
        return toSdl({placed.apply({area.width * across, area.height * down}), premultiplied(tint, blend)}, inTexture);
    };
    const std::array corners{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    constexpr std::array kOrder{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer.get(), texture, corners.data(), corners.size(), kOrder.data(), kOrder.size());
}

void RendererPainter::fillRect(const PixelRect& area, Color color) {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_SetRenderDrawColor(_renderer.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_renderer.get(), &rect);
}

void RendererPainter::fillTriangles(std::span<const Vertex> vertices) {
    std::vector<SDL_Vertex> corners;
    corners.reserve(vertices.size());
    for (const Vertex& vertex : vertices)
        corners.push_back(toSdl(vertex));
    // With no indices, each three vertices in turn make a triangle.
    SDL_RenderGeometry(_renderer.get(), nullptr, corners.data(), static_cast<int>(corners.size()), nullptr, 0);
}

void RendererPainter::setClip(const PixelRect& clip) {
    const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(_renderer.get(), &rect);
}

SDL_Texture* RendererPainter::upload(Texture& texture) {
    Pixels& pixels = texture.pixels();
    if (pixels.isUploaded()) return pixels.uploaded;
    if (!pixels.surface) return nullptr;
    pixels.uploaded = SDL_CreateTextureFromSurface(_renderer.get(), pixels.surface.get());
    if (!pixels.uploaded) return nullptr;
    // Without this, `isUploaded` would stay false: each draw would upload again, and the
    // destructor would not free the texture.
    pixels.renderer = _renderer;
    SDL_SetTextureBlendMode(pixels.uploaded, premultipliedBlending());
    SDL_SetTextureScaleMode(pixels.uploaded, SDL_ScaleModeLinear);
    // Pixels that cannot be decoded again stay in memory, so that they can be uploaded to another
    // renderer.
    if (texture.canDecodeAgain()) pixels.surface.reset();
    return pixels.uploaded;
}

}  // namespace vorpa
