/*
 * Works out lengths, overlaps, mapped boxes, inverse maps and colour blends from the values given,
 * keeping no state.
 */
#include "Engine/Base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace vorpa {

float Vec2::length() const {
    return std::hypot(x, y);
}

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low{std::max(left(), other.left()), std::max(bottom(), other.bottom())};
    const Vec2 high{std::min(right(), other.right()), std::min(top(), other.top())};
    // Rectangles that do not meet get a size of 0, not a negative one: spans 0 to 2 and 5 to 7
    // give low 5, high 2, width 0.
    return {low, {std::max(0.f, high.x - low.x), std::max(0.f, high.y - low.y)}};
}

Rect Transform::bounds(const Rect& rect) const {
    const Vec2 across = xAxis * rect.size.width;
    const Vec2 up = yAxis * rect.size.height;
    // Absolute values keep opposed axes from cancelling: 4 by 2 under a quarter turn becomes 2 by
    // 4.
    const Size size{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    return {apply(rect.center()) - size.center(), size};
}

Transform Transform::inverse() const {
    constexpr float kFarAway = 1e9f;
    const float area = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (area == 0) return {{}, {}, {kFarAway, kFarAway}};
    Transform result{Vec2{yAxis.y, -xAxis.y} / area, Vec2{-yAxis.x, xAxis.x} / area};
    // Needs the inverse axes set first; this offset sends the old origin back to zero.
    result.origin = -result.applyToOffset(origin);
    return result;
}

Color mix(Color from, Color to, float amount) {
    const auto channel = [amount](float a, float b) {
        return static_cast<std::uint8_t>(std::clamp(std::round(mix(a, b, amount)), 0.f, 255.f));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace vorpa
