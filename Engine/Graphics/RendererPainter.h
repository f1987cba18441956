#pragma once

#include "Engine/Graphics/Painter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vorpa {

/// Paints through an SDL renderer. Its pictures need an accelerated one, and move to the graphics card for good.
class RendererPainter : public Painter {
public:
    explicit RendererPainter(std::shared_ptr<SDL_Renderer> renderer);

    void drawPicture(const SpriteFrame& frame, const Transform& toPixels, Color tint, Blend blend) override;
    void fillRect(const PixelRect& area, Color color) override;
    void fillTriangles(std::span<const Vertex> vertices) override;
    void setClip(const PixelRect& clip) override;

private:
    SDL_Texture* upload(Texture& texture);

    std::shared_ptr<SDL_Renderer> _renderer;
};

}  // namespace vorpa
