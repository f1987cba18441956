#pragma once

#include <span>
#include <vector>

#include "Engine/Graphics/SpriteFrame.h"

namespace vorpa {

class Painter;

enum class Blend { Normal, Additive };

struct Vertex {
    Vec2 position;
    Color color;
};

/// The stacks of a canvas, which a display keeps from frame to frame so that, once they have grown, drawing a frame
/// allocates nothing.
struct CanvasStacks {
    struct State {
        PixelRect clip;
        Color filter;
    };

    std::vector<State> states;
    std::vector<Vertex> mapped;
};

/// What nodes draw on for one frame, in design points with y up. What cannot be seen is left out.
class Canvas {
public:
    /// `toPixels` maps design points to the painter's pixels. The canvas starts the stacks afresh.
    Canvas(Painter& painter, const Transform& toPixels, CanvasStacks& stacks);

    /// Stretches the picture over `place`; a negative width or height mirrors it.
    void drawPicture(const SpriteFrame& frame, const Rect& place, const Transform& toWorld, Color tint,
                     Blend blend = Blend::Normal);
    void fillRect(const Rect& place, const Transform& toWorld, Color color);
    /// Three vertices a triangle.
    void fillTriangles(std::span<const Vertex> vertices, const Transform& toWorld, Color tint);

    /// Until the matching `pop`, drawing stays inside `world` as well as inside the earlier clips.
    void pushClip(const Rect& world);
    /// Until the matching `pop`, everything is seen through `filter`.
    void pushFilter(Color filter);
    void pop();
    bool isClippedAway() const { return _states.back().clip.isEmpty(); }

private:
    using State = CanvasStacks::State;

    Painter& _painter;
    Transform _toPixels;
    std::vector<State>& _states;
    std::vector<Vertex>& _mapped;
};

}  // namespace vorpa
