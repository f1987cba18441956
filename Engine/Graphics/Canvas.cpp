/*
 * Turns drawing calls in world points into painter calls in pixels, skipping what is fully
 * transparent or outside the clip. Shapes pass through `toWorld`, then `_toPixels`, and take the
 * clip and filter on top of the state stack. The push methods add a narrower or tinted state and
 * `pop` uncovers the one below, so the two must pair up.
 */
#include "Engine/Graphics/Canvas.h"

#include <array>
#include <cmath>

#include "Engine/Director.h"
#include "Engine/Graphics/Painter.h"

namespace vorpa {

namespace {

/// Keeps far and undefined places within what an int holds.
int nearestPixel(float coordinate) {
    // An undefined coordinate becomes -1000000, since `fmax` then returns its other argument.
    // Halves round down: 2.5 gives 2, while 2.6 gives 3.
    constexpr float kFar = 1e6;
    return static_cast<int>(std::ceil(std::fmin(std::fmax(coordinate, -kFar), kFar) - 0.5f));
}

bool isUpright(const Transform& transform) {
    return transform.xAxis.y == 0 && transform.yAxis.x == 0;
}

}  // namespace

// Rounds the edges rather than the size, so rectangles that share an edge neither overlap nor
// leave a gap: 0.6 to 2.4 gives left 1, width 1.
PixelRect pixelsOf(const Rect& rect) {
    const int left = nearestPixel(rect.left());
    const int top = nearestPixel(rect.origin.y);
    return {left, top, nearestPixel(rect.right()) - left, nearestPixel(rect.origin.y + rect.size.height) - top};
}

Canvas::Canvas(Painter& painter, const Transform& toPixels, CanvasStacks& stacks)
    : _painter(painter), _toPixels(toPixels), _states(stacks.states), _mapped(stacks.mapped) {
    _states.clear();
    _states.push_back({pixelsOf(toPixels.bounds({{}, kDesignSize})), kWhite});
    _painter.setClip(_states.back().clip);
}

void Canvas::drawPicture(const SpriteFrame& frame, const Rect& place, const Transform& toWorld, Color tint,
                         Blend blend) {
    if (!frame || frame.area.isEmpty() || tint.a == 0) return;
    const Size size = frame.size();
    // Picture rows count downwards and places upwards, hence the negative y scale, starting from
    // the top left corner.
    const Transform toPlace{
        {place.size.width / size.width, 0}, {0, -place.size.height / size.height}, {place.left(), place.top()}};
    const Transform toPixels = _toPixels * toWorld * toPlace;
    const State& state = _states.back();
    if (pixelsOf(toPixels.bounds({{}, size})).intersection(state.clip).isEmpty()) return;
    _painter.drawPicture(frame, toPixels, tint * state.filter, blend);
}

void Canvas::fillRect(const Rect& place, const Transform& toWorld, Color color) {
    if (color.a == 0) return;
    // Only `toWorld` is tested, so `_toPixels` must not rotate. A tilted rectangle becomes two
    // triangles, because its bounds would cover too much.
    if (isUpright(toWorld)) {
        const PixelRect area = pixelsOf((_toPixels * toWorld).bounds(place)).intersection(_states.back().clip);
        if (!area.isEmpty()) _painter.fillRect(area, color * _states.back().filter);
        return;
    }
    const Vertex a{place.origin}, b{{place.right(), place.bottom()}};
    const Vertex c{{place.right(), place.top()}}, d{{place.left(), place.top()}};
    fillTriangles(std::array{a, b, c, a, c, d}, toWorld, color);
}

void Canvas::fillTriangles(std::span<const Vertex> vertices, const Transform& toWorld, Color tint) {
    if (vertices.empty() || tint.a == 0 || isClippedAway()) return;
    const Transform toPixels = _toPixels * toWorld;
    _mapped.clear();
    for (const Vertex& vertex : vertices)
        _mapped.push_back({toPixels.apply(vertex.position), vertex.color * tint * _states.back().filter});
    _painter.fillTriangles(_mapped);
}

void Canvas::pushClip(const Rect& world) {
    const State outer = _states.back();
    _states.push_back({outer.clip.intersection(pixelsOf(_toPixels.bounds(world))), outer.filter});
    _painter.setClip(_states.back().clip);
}

void Canvas::pushFilter(Color filter) {
    const State outer = _states.back();
    _states.push_back({outer.clip, outer.filter * filter});
}

void Canvas::pop() {
    // The clip is set again even after a filter, as a state does not record which push made it.
    // The constructor's state must stay at the bottom.
    _states.pop_back();
    _painter.setClip(_states.back().clip);
}

}  // namespace vorpa
