/*
 * Computes easing curves as plain functions of progress and finds them by name. Each family is
 * written once, as its In curve, from which the header's templates derive Out and InOut. The
 * curves with a free rate are closures that carry it, so the lookup, which deals in plain function
 * pointers, does not offer them.
 */
#include "Engine/Actions/Easing.h"

#include <cmath>
#include <numbers>

namespace vorpa::ease {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Family {
    std::string_view name;
    Curve in;
    Curve out;
    Curve inOut;
};

template <Curve In>
constexpr Family family(std::string_view name) {
    return {name, In, outOf<In>, inOutOf<In>};
}

constexpr Family kFamilies[] = {
    family<quadIn>("quad"), family<cubicIn>("cubic"), family<quartIn>("quart"),   family<quintIn>("quint"),
    family<sineIn>("sine"), family<backIn>("back"),   family<bounceIn>("bounce"), family<elasticIn>("elastic"),
};

}  // namespace

Easing in(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

// The inverse of in(rate), not its mirror image: out(2) takes 0.25 to 0.5, where quadOut gives
// 0.4375.
Easing out(float rate) {
    return in(1 / rate);
}

Easing inOut(float rate) {
    return [rate](float t) {
        const float twice = 2 * t;
        return twice < 1 ? std::pow(twice, rate) / 2 : 1 - std::pow(2 - twice, rate) / 2;
    };
}

float linear(float t) {
    return t;
}

float quadIn(float t) {
    return t * t;
}

float cubicIn(float t) {
    return t * t * t;
}

float quartIn(float t) {
    return quadIn(quadIn(t));
}

float quintIn(float t) {
    return t * quartIn(t);
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

// Stays below 0 until t is about 0.63, so callers must accept progress outside 0 to 1.
float backIn(float t) {
    constexpr float kTenPercentOvershoot = 1.70158f;
    return cubicIn(t) - kTenPercentOvershoot * quadIn(t) * (1 - t);
}

// The odd number of half arcs makes the sine end at -1, hence the curve at exactly 1.
float bounceIn(float t) {
    constexpr float kHalfArcs = 3.5f;
    return quadIn(t) * std::abs(std::sin(t * kHalfArcs * kPi));
}

// Six and a half half swings end on a crest, sin(6.5 pi) = 1, so the curve arrives at 1.
float elasticIn(float t) {
    constexpr float kHalfSwings = 6.5f;
    return quartIn(t) * std::sin(t * kHalfSwings * kPi);
}

Curve named(std::string_view name) {
    if (name == "linear") return linear;
    for (const Family& candidate : kFamilies) {
        if (!name.starts_with(candidate.name)) continue;
        // "quadInOut" leaves "InOut" here; a bare "quad" leaves nothing, matches no direction and
        // ends as null.
        const std::string_view direction = name.substr(candidate.name.size());
        if (direction == "In") return candidate.in;
        if (direction == "Out") return candidate.out;
        if (direction == "InOut") return candidate.inOut;
    }
    return nullptr;
}

}  // namespace vorpa::ease
