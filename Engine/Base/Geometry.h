#pragma once

#include <cstdint>

namespace vorpa {

/// A point or an offset in design points; y points up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    /// Takes numbers of any type, so that a place can be worked out from rows and columns without casts.
    template <class X, class Y>
    constexpr Vec2(X across, Y up) : x(static_cast<float>(across)), y(static_cast<float>(up)) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <class W, class H>
    constexpr Size(W across, H up) : width(static_cast<float>(across)), height(static_cast<float>(up)) {}

    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;  ///< the lower left corner
    Size size;

    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    constexpr bool contains(Vec2 point) const {
        return point.x >= left() && point.x <= right() && point.y >= bottom() && point.y <= top();
    }
    constexpr bool operator==(const Rect&) const = default;
    Rect intersection(const Rect& other) const;
};

/// An affine map of the plane: where the two axes and the origin go.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr Vec2 applyToOffset(Vec2 offset) const { return xAxis * offset.x + yAxis * offset.y; }
    constexpr Vec2 apply(Vec2 point) const { return applyToOffset(point) + origin; }
    /// The map that applies `inner` first.
    constexpr Transform operator*(const Transform& inner) const {
        return {applyToOffset(inner.xAxis), applyToOffset(inner.yAxis), apply(inner.origin)};
    }
    /// The upright box around the mapped rectangle.
    Rect bounds(const Rect& rect) const;
    /// A map that flattens the plane has no inverse; it gives one that sends every point far away.
    Transform inverse() const;
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
    /// This colour seen through `filter`.
    constexpr Color operator*(Color filter) const {
        const auto dim = [](int value, int by) { return static_cast<std::uint8_t>(value * by / 255); };
        return {dim(r, filter.r), dim(g, filter.g), dim(b, filter.b), dim(a, filter.a)};
    }
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Vec2 kAnchorCorner{0, 0};
inline constexpr Vec2 kAnchorCenter{0.5, 0.5};

constexpr float mix(float from, float to, float amount) {
    return from * (1 - amount) + to * amount;
}
constexpr Vec2 mix(Vec2 from, Vec2 to, float amount) {
    return {mix(from.x, to.x, amount), mix(from.y, to.y, amount)};
}
Color mix(Color from, Color to, float amount);

}  // namespace vorpa
