#pragma once

#include <functional>
#include <string_view>

namespace vorpa {

/// Bends the progress of an animation; 0 stays 0 and 1 stays 1.
using Easing = std::function<float(float)>;

namespace ease {

/// progress ^ rate
Easing in(float rate);
/// progress ^ (1 / rate)
Easing out(float rate);
/// `in` for the first half and `out` for the second.
Easing inOut(float rate);

float linear(float t);
float quadIn(float t);
float cubicIn(float t);
float quartIn(float t);
float quintIn(float t);
float sineIn(float t);
float backIn(float t);
float bounceIn(float t);
float elasticIn(float t);

template <float (*In)(float)>
float outOf(float t) {
    return 1 - In(1 - t);
}

template <float (*In)(float)>
float inOutOf(float t) {
    return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

inline constexpr auto quadOut = outOf<quadIn>, quadInOut = inOutOf<quadIn>;
inline constexpr auto cubicOut = outOf<cubicIn>, cubicInOut = inOutOf<cubicIn>;
inline constexpr auto quartOut = outOf<quartIn>, quartInOut = inOutOf<quartIn>;
inline constexpr auto quintOut = outOf<quintIn>, quintInOut = inOutOf<quintIn>;
inline constexpr auto sineOut = outOf<sineIn>, sineInOut = inOutOf<sineIn>;
inline constexpr auto backOut = outOf<backIn>, backInOut = inOutOf<backIn>;
inline constexpr auto bounceOut = outOf<bounceIn>, bounceInOut = inOutOf<bounceIn>;
inline constexpr auto elasticOut = outOf<elasticIn>, elasticInOut = inOutOf<elasticIn>;

using Curve = float (*)(float);

/// The curve that a layout file calls `name`, or null.
Curve named(std::string_view name);

}  // namespace ease
}  // namespace vorpa
