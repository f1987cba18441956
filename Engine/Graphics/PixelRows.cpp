#include "Engine/Graphics/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include <SDL.h>

namespace vorpa {

namespace {

// The helpers here are always inlined, so no call passes their wide vectors, whatever the processor.
#pragma GCC diagnostic ignored "-Wpsabi"

// The compiler's portable vectors: four pixels as they lie in memory, and two pixels with room to multiply.
using Quad = std::uint32_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Pair = std::uint16_t __attribute__((vector_size(16)));

constexpr int kFixedBits = 16;
constexpr std::uint64_t kBothAlphas = 0xff000000ff000000;

[[gnu::always_inline]] inline Pair firstPair(Quad quad) {
    return Pair(__builtin_shufflevector(Bytes(quad), Bytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

[[gnu::always_inline]] inline Pair secondPair(Quad quad) {
    return Pair(
        __builtin_shufflevector(Bytes(quad), Bytes{}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

[[gnu::always_inline]] inline Quad join(Pair first, Pair second) {
    return Quad(__builtin_shufflevector(Bytes(first), Bytes(second), 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26,
                                        28, 30));
}

/// Stretches 0..255 to 0..256, so that a shift can stand for the division.
template <class Lanes>
[[gnu::always_inline]] inline Lanes asWeight(Lanes channels) {
    return channels + (channels >> 7);
}

/// A weight of 256 takes `to` whole.
template <class Lanes>
[[gnu::always_inline]] inline Lanes weighted(Lanes from, Lanes to, Lanes weight) {
    return ((from << 8) + (to - from) * weight) >> 8;
}

/// How far a fixed-point place lies beyond its pixel, 0 to 255, in every channel.
[[gnu::always_inline]] inline Pair fractionOf(std::int64_t place) {
    return Pair{} + static_cast<std::uint16_t>(place >> 8 & 0xff);
}

[[gnu::always_inline]] inline std::int64_t within(std::int64_t place, std::int64_t last) {
    return place < 0 ? 0 : place > last ? last : place;
}

/// Four pixels with a lane of 16 bits for each channel, which a wide register holds at once.
using Channels = std::uint16_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Channels widen(Quad quad) {
    return __builtin_convertvector(Bytes(quad), Channels);
}

[[gnu::always_inline]] inline Quad narrow(Channels channels) {
    return Quad(__builtin_convertvector(channels, Bytes));
}

/// Premultiplied pixels laid over others. A channel no brighter than its alpha, as every colour premultiplied by its
/// own is, never passes full; only a picture's pixels may be brighter, and those stop at full.
template <bool brighter = true>
[[gnu::always_inline]] inline Channels over(Channels source, Channels target) {
    const Channels alpha =
        __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const Channels sum = source + (target * (256 - asWeight(alpha)) >> 8);
    if constexpr (!brighter) return sum;
    // Written so that the compiler takes the lesser of each pair in one step.
    const Channels full = Channels{} + 255;
    return full < sum ? full : sum;
}

/// How a row is seen: as it is, through a tint, or as light added through a tint whose alpha is none.
enum class Seen { plain, tinted, added };

/// Channels seen through a tint; a plain row skips the multiplication, which would change nothing.
template <Seen seen>
[[gnu::always_inline]] inline Channels seenThrough(Channels channels, Channels tint) {
    if constexpr (seen == Seen::plain) return channels;
    return channels * tint >> 8;
}

/// Light leaves the pixels behind it whole, so laying it over them only adds each channel, up to its full.
template <class Lanes>
[[gnu::always_inline]] inline Lanes added(Lanes light, Lanes back) {
    // What room is left above each channel, which the light fills at most; written so that the compiler takes the
    // lesser of each pair in one step.
    const Lanes room = ~back;
    return back + (room < light ? room : light);
}

/// Blends `count` pixels, four at most.
template <Seen seen>
[[gnu::always_inline]] inline void blendQuad(const std::uint32_t* source, std::uint32_t* target, std::size_t count,
                                             Channels tint) {
    Quad front{}, back{};
    std::memcpy(&front, source, count * sizeof *source);
    std::memcpy(&back, target, count * sizeof *target);
    const Channels shown = seenThrough<seen>(widen(front), tint);
    back = seen == Seen::added ? Quad(added(Bytes(narrow(shown)), Bytes(back))) : narrow(over(shown, widen(back)));
    std::memcpy(target, &back, count * sizeof *target);
}

/// Eight pixels as they lie in memory, and as two halves of 16 bits a channel, each half taking alternate groups of
/// four pixels' bytes, which is how wide registers unpack and pack them without moving bytes across their halves.
using Octet = std::uint8_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Channels lowHalf(Octet octet) {
    return Channels(__builtin_shufflevector(octet, Octet{}, 0, 32, 1, 33, 2, 34, 3, 35, 4, 36, 5, 37, 6, 38, 7, 39, 16,
                                            48, 17, 49, 18, 50, 19, 51, 20, 52, 21, 53, 22, 54, 23, 55));
}

[[gnu::always_inline]] inline Channels highHalf(Octet octet) {
    return Channels(__builtin_shufflevector(octet, Octet{}, 8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15,
                                            47, 24, 56, 25, 57, 26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63));
}

[[gnu::always_inline]] inline Octet joinHalves(Channels low, Channels high) {
    return __builtin_shufflevector(Octet(low), Octet(high), 0, 2, 4, 6, 8, 10, 12, 14, 32, 34, 36, 38, 40, 42, 44, 46,
                                   16, 18, 20, 22, 24, 26, 28, 30, 48, 50, 52, 54, 56, 58, 60, 62);
}

/// Blends eight pixels.
template <Seen seen>
[[gnu::always_inline]] inline void blendOctet(const std::uint32_t* source, std::uint32_t* target, Channels tint) {
    Octet front, back;
    std::memcpy(&front, source, sizeof front);
    std::memcpy(&back, target, sizeof back);
    const Channels low = seenThrough<seen>(lowHalf(front), tint), high = seenThrough<seen>(highHalf(front), tint);
    if constexpr (seen == Seen::added) {
        back = added(joinHalves(low, high), back);
    } else {
        back = joinHalves(over(low, lowHalf(back)), over(high, highHalf(back)));
    }
    std::memcpy(target, &back, sizeof back);
}

/// Rounds as `std::llround` does, halves away from nought, without a call for each: the product, its whole part and
/// what is left of it are all exact.
std::int64_t toFixed(float value) {
    const float scaled = value * (1 << kFixedBits);
    if (!(std::abs(scaled) < 0x1p62f)) return std::llround(scaled);
    const auto whole = static_cast<std::int64_t>(scaled);
    const float left = scaled - static_cast<float>(whole);
    return whole + (left >= 0.5f) - (left <= -0.5f);
}

/// The walk of a row of samples through a picture, in fixed point, counted from the centre of its first pixel.
struct Walk {
    const std::uint32_t* corner;
    std::int64_t pitch;
    std::int64_t x, strideX, lastX;
    std::int64_t y, strideY, lastY;
};

[[gnu::always_inline]] inline void sampleAnyWay(Walk walk, std::span<std::uint32_t> row) {
    for (std::uint32_t& sample : row) {
        const std::int64_t x = within(walk.x, walk.lastX), y = within(walk.y, walk.lastY);
        walk.x += walk.strideX;
        walk.y += walk.strideY;
        const std::uint32_t* upper = walk.corner + (y >> kFixedBits) * walk.pitch + (x >> kFixedBits);
        const std::uint32_t* lower = y < walk.lastY ? upper + walk.pitch : upper;
        const int right = x < walk.lastX;
        const Quad around{upper[0], upper[right], lower[0], lower[right]};
        const Pair sides = weighted(firstPair(around), secondPair(around), fractionOf(y));
        const Pair mixed =
            weighted(sides, __builtin_shufflevector(sides, sides, 4, 5, 6, 7, 0, 1, 2, 3), fractionOf(x));
        sample = join(mixed, mixed)[0];
    }
}

/// Eight places, in fixed point, and four pairs of neighbouring pixels. Places move on without a sign, so that
/// those past the end of a row may wrap.
using Places = std::int32_t __attribute__((vector_size(32)));
using Moves = std::uint32_t __attribute__((vector_size(32)));
using Pairs = std::uint64_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Moves lanesOf(std::int64_t value) {
    return Moves{} + static_cast<std::uint32_t>(value);
}

[[gnu::always_inline]] inline Places within(Places places, Places last) {
    const Places low = places < 0 ? Places{} : places;
    return low > last ? last : low;
}

/// The pixels at four offsets, each with its right neighbour.
[[gnu::always_inline]] inline Pairs pairsAt(const std::uint32_t* pixels, std::int32_t a, std::int32_t b, std::int32_t c,
                                            std::int32_t d) {
    // A lane of a vector has no address of its own, so each pair is read into a plain number first.
    const auto pairAt = [pixels](std::int32_t offset) {
        std::uint64_t pair = 0;
        std::memcpy(&pair, pixels + offset, sizeof pair);
        return pair;
    };
    return Pairs{pairAt(a), pairAt(b), pairAt(c), pairAt(d)};
}

/// The bits set in every lane, and in any lane, found without leaving the wide register.
[[gnu::always_inline]] inline std::uint64_t allOf(Pairs lanes) {
    const Pairs halves = lanes & __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
    return halves[0] & halves[1];
}

[[gnu::always_inline]] inline std::uint64_t anyOf(Pairs lanes) {
    const Pairs halves = lanes | __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
    return halves[0] | halves[1];
}

/// Spreads the weights of lanes `a` and `b` over the channels of their pairs of pixels.
template <int a, int b>
[[gnu::always_inline]] inline Channels spread(Channels weights) {
    return __builtin_shufflevector(weights, weights, a, a, a, a, a, a, a, a, b, b, b, b, b, b, b, b);
}

/// The four samples left in the first halves of two results of pairs, the first holding the even ones.
[[gnu::always_inline]] inline Quad joinFour(Channels even, Channels odd) {
    return narrow(__builtin_shufflevector(even, odd, 0, 1, 2, 3, 16, 17, 18, 19, 8, 9, 10, 11, 24, 25, 26, 27));
}

/// Eight pixels, as whole words.
using Words = std::uint32_t __attribute__((vector_size(32)));

/// The weights of eight samples, one in the low half of each lane of `weights`, spread over the channels of the
/// pixels that `lowHalf` and `highHalf` take from eight.
[[gnu::always_inline]] inline Channels lowWeights(Channels weights) {
    return __builtin_shufflevector(weights, weights, 0, 0, 0, 0, 2, 2, 2, 2, 8, 8, 8, 8, 10, 10, 10, 10);
}

[[gnu::always_inline]] inline Channels highWeights(Channels weights) {
    return __builtin_shufflevector(weights, weights, 4, 4, 4, 4, 6, 6, 6, 6, 12, 12, 12, 12, 14, 14, 14, 14);
}

/// Eight samples between eight pixels and their right neighbours, with the weights of the right ones in the low half of
/// each of eight lanes of `across`.
[[gnu::always_inline]] inline Octet betweenNeighbours(Words left, Words right, Channels across) {
    return joinHalves(weighted(lowHalf(Octet(left)), lowHalf(Octet(right)), lowWeights(across)),
                      weighted(highHalf(Octet(left)), highHalf(Octet(right)), highWeights(across)));
}

/// The left pixels of eight pairs of neighbours, held four pairs a vector, and their right ones.
[[gnu::always_inline]] inline Words leftOfPairs(Pairs first, Pairs last) {
    return __builtin_shufflevector(Words(first), Words(last), 0, 2, 4, 6, 8, 10, 12, 14);
}

[[gnu::always_inline]] inline Words rightOfPairs(Pairs first, Pairs last) {
    return __builtin_shufflevector(Words(first), Words(last), 1, 3, 5, 7, 9, 11, 13, 15);
}

/// Eight samples, each mixed down from its upper to its lower pair of neighbours and then across.
[[gnu::always_inline]] inline Octet filterEight(Words upperLeft, Words upperRight, Words lowerLeft, Words lowerRight,
                                                Channels down, Channels across) {
    const Channels downLow = lowWeights(down), downHigh = highWeights(down);
    const Channels leftLow = weighted(lowHalf(Octet(upperLeft)), lowHalf(Octet(lowerLeft)), downLow);
    const Channels leftHigh = weighted(highHalf(Octet(upperLeft)), highHalf(Octet(lowerLeft)), downHigh);
    const Channels rightLow = weighted(lowHalf(Octet(upperRight)), lowHalf(Octet(lowerRight)), downLow);
    const Channels rightHigh = weighted(highHalf(Octet(upperRight)), highHalf(Octet(lowerRight)), downHigh);
    return joinHalves(weighted(leftLow, rightLow, lowWeights(across)),
                      weighted(leftHigh, rightHigh, highWeights(across)));
}

/// Whether eight places from `first` in strides of `stride` all lie from nought to before `last`, so that none needs
/// keeping within its area and none lies on its last column or row.
[[gnu::always_inline]] inline bool allInside(std::int64_t first, std::int64_t stride, std::int64_t last) {
    const std::int64_t end = first + 7 * stride;
    return std::min(first, end) >= 0 && std::max(first, end) < last;
}

/// The lanes of `places` that lie on or past `last`, none where all are known to lie inside.
template <bool inside>
[[gnu::always_inline]] inline Places atLast(Places places, Places last, std::bool_constant<inside>) {
    if constexpr (inside) return Places{};
    return places >= last;
}

/// Walks a row eight samples at a time, each eight taken by `eight` from places kept within the walk's area, and told
/// whether they all lie inside it, away from its last column and row, as most do: those take fewer steps. The few
/// that are left at the end are taken as eight too, from places that are kept within the area as well, and the ones
/// past the end left out. The places of a walk, which keeps within its area, fit in 32 bits.
template <class Eight>
[[gnu::always_inline]] inline void walkEightAtATime(const Walk& walk, std::span<std::uint32_t> row, Eight&& eight) {
    const Places lastX = Places(lanesOf(walk.lastX)), lastY = Places(lanesOf(walk.lastY));
    const Moves steps{0, 1, 2, 3, 4, 5, 6, 7};
    Moves placesX = lanesOf(walk.x) + steps * lanesOf(walk.strideX);
    Moves placesY = lanesOf(walk.y) + steps * lanesOf(walk.strideY);
    const Moves moveX = lanesOf(8 * walk.strideX), moveY = lanesOf(8 * walk.strideY);
    std::int64_t firstX = walk.x, firstY = walk.y;
    std::size_t i = 0;
    for (; i + 8 <= row.size(); i += 8, placesX += moveX, placesY += moveY) {
        const bool inside = allInside(firstX, walk.strideX, walk.lastX) && allInside(firstY, walk.strideY, walk.lastY);
        firstX += 8 * walk.strideX;
        firstY += 8 * walk.strideY;
        const Octet samples =
            inside ? eight(Places(placesX), Places(placesY), std::true_type{})
                   : eight(within(Places(placesX), lastX), within(Places(placesY), lastY), std::false_type{});
        std::memcpy(&row[i], &samples, sizeof samples);
    }
    if (i == row.size()) return;
    const Octet samples = eight(within(Places(placesX), lastX), within(Places(placesY), lastY), std::false_type{});
    std::memcpy(&row[i], &samples, (row.size() - i) * sizeof row[i]);
}

/// Takes eight samples at a time, each from two pairs of neighbouring pixels read whole. A sample on the last
/// column or row takes its pair one pixel earlier and weighs the later pixel fully, so that no read leaves the area.
[[gnu::always_inline]] inline void sampleEightAtATime(const Walk& walk, std::span<std::uint32_t> row) {
    const Places lastX = Places(lanesOf(walk.lastX)), lastY = Places(lanesOf(walk.lastY));
    const Places pitch = Places(lanesOf(walk.pitch));
    const std::uint32_t* upperRow = walk.corner;
    const std::uint32_t* lowerRow = walk.corner + walk.pitch;
    walkEightAtATime(
        walk, row, [&](Places x, Places y, auto inside) __attribute__((always_inline)) {
            const Places atRight = atLast(x, lastX, inside), atBottom = atLast(y, lastY, inside);
            const Places at = ((y >> kFixedBits) + atBottom) * pitch + (x >> kFixedBits) + atRight;
            const Pairs upperFirst = pairsAt(upperRow, at[0], at[1], at[2], at[3]);
            const Pairs upperLast = pairsAt(upperRow, at[4], at[5], at[6], at[7]);
            const Pairs lowerFirst = pairsAt(lowerRow, at[0], at[1], at[2], at[3]);
            const Pairs lowerLast = pairsAt(lowerRow, at[4], at[5], at[6], at[7]);
            if (anyOf(upperFirst | upperLast | lowerFirst | lowerLast) == 0) return Octet{};
            const Channels down = Channels((y >> 8 & 0xff) | (atBottom & 0x100));
            const Channels across = Channels((x >> 8 & 0xff) | (atRight & 0x100));
            return filterEight(leftOfPairs(upperFirst, upperLast), rightOfPairs(upperFirst, upperLast),
                               leftOfPairs(lowerFirst, lowerLast), rightOfPairs(lowerFirst, lowerLast), down, across);
        });
}

/// The squares of levels at eight offsets into a grey picture's pairs of rows: each pixel's level, the level below it,
/// and the same of its right neighbour, a byte each from the lowest.
[[gnu::always_inline]] inline Places levelSquaresAt(const std::uint8_t* pairs, Places at) {
    const Places bytes = at + at;
    const auto squareAt = [pairs](std::int32_t offset) {
        std::int32_t square;
        std::memcpy(&square, pairs + offset, sizeof square);
        return square;
    };
    return Places{squareAt(bytes[0]), squareAt(bytes[1]), squareAt(bytes[2]), squareAt(bytes[3]),
                  squareAt(bytes[4]), squareAt(bytes[5]), squareAt(bytes[6]), squareAt(bytes[7])};
}

/// Levels mixed as `weighted` mixes channels, which never leaves the range of a channel on the way.
[[gnu::always_inline]] inline Moves mixedLevels(Moves from, Moves to, Moves weight) {
    return (from * (256 - weight) + to * weight) >> 8;
}

/// The levels of eight squares mixed down their left sides, in the low halves of the lanes, and down their right
/// sides, in the high halves, not yet divided: each half takes two levels each weighed up to 256, which fit in it.
[[gnu::always_inline]] inline Moves mixedDownBothSides(Moves squares, Moves down) {
    return (squares & 0x00ff00ff) * (256 - down) + (squares >> 8 & 0x00ff00ff) * down;
}

/// Eight grey pixels, each level standing for all four channels.
[[gnu::always_inline]] inline Octet greyOf(Places levels) {
    return __builtin_shufflevector(Octet(levels), Octet(levels), 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 16,
                                   16, 16, 16, 20, 20, 20, 20, 24, 24, 24, 24, 28, 28, 28, 28);
}

/// Takes eight samples at a time from a grey picture's levels, as `sampleEightAtATime` takes them from its pixels,
/// each level standing for all four channels. The four levels around a sample are read at once. Mixing levels takes
/// fewer steps than telling whether they are all clear.
[[gnu::always_inline]] inline void sampleGreyEightAtATime(const Walk& walk, const std::uint8_t* corner,
                                                          std::int32_t pitch, std::span<std::uint32_t> row) {
    const Places lastX = Places(lanesOf(walk.lastX)), lastY = Places(lanesOf(walk.lastY));
    const Places pitches = Places(lanesOf(pitch));
    walkEightAtATime(
        walk, row, [&](Places x, Places y, auto inside) __attribute__((always_inline)) {
            const Places atRight = atLast(x, lastX, inside), atBottom = atLast(y, lastY, inside);
            const Places at = ((y >> kFixedBits) + atBottom) * pitches + (x >> kFixedBits) + atRight;
            const Places squares = levelSquaresAt(corner, at);
            const Places down = (y >> 8 & 0xff) | (atBottom & 0x100);
            const Places across = (x >> 8 & 0xff) | (atRight & 0x100);
            const Moves sides = mixedDownBothSides(Moves(squares), Moves(down));
            return greyOf(Places(mixedLevels(sides >> 8 & 0xff, sides >> 24, Moves(across))));
        });
}

/// Takes eight samples at a time from a picture whose every row is of one colour, as `sampleEightAtATime` takes them:
/// a sample mixes two pixels that are alike across, which leaves them as they are, so only its rows count.
[[gnu::always_inline]] inline void sampleRowsOfOneColour(const Walk& walk, const std::uint32_t* colours,
                                                         std::span<std::uint32_t> row) {
    const Places lastY = Places(lanesOf(walk.lastY));
    walkEightAtATime(
        walk, row, [&](Places, Places y, auto inside) __attribute__((always_inline)) {
            const Places atBottom = atLast(y, lastY, inside);
            const Places at = (y >> kFixedBits) + atBottom;
            const Pairs first = pairsAt(colours, at[0], at[1], at[2], at[3]);
            const Pairs last = pairsAt(colours, at[4], at[5], at[6], at[7]);
            const Channels down = Channels((y >> 8 & 0xff) | (atBottom & 0x100));
            return betweenNeighbours(leftOfPairs(first, last), rightOfPairs(first, last), down);
        });
}

/// Mixes a row of pixels with the next over `count` pixels, a weight of 256 taking the next whole.
[[gnu::always_inline]] inline void mixRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t* mixed,
                                           std::size_t count, std::uint16_t down) {
    const Channels weight = Channels{} + down;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        Octet first, second;
        std::memcpy(&first, upper + i, sizeof first);
        std::memcpy(&second, lower + i, sizeof second);
        const Octet both = joinHalves(weighted(lowHalf(first), lowHalf(second), weight),
                                      weighted(highHalf(first), highHalf(second), weight));
        std::memcpy(mixed + i, &both, sizeof both);
    }
    for (; i < count; ++i) {
        const Pair both = weighted(firstPair(Quad{upper[i]}), firstPair(Quad{lower[i]}), Pair{} + down);
        mixed[i] = join(both, both)[0];
    }
}

/// Two samples across two pairs of pixels of one row, with their weights.
[[gnu::always_inline]] inline Channels mixAcross(Channels pairs, Channels across) {
    return weighted(pairs, __builtin_shufflevector(pairs, pairs, 4, 5, 6, 7, 0, 1, 2, 3, 12, 13, 14, 15, 8, 9, 10, 11),
                    across);
}

/// The first of a run of sixteen of a row's `count` pixels that holds the pixels at eight offsets and their right
/// neighbours, or -1 where the offsets lie too far apart for one run or the run would leave the row.
[[gnu::always_inline]] inline std::int32_t runAround(std::int64_t count, Places at) {
    // The offsets of a walk rise or fall from the first to the last.
    const std::int32_t first = std::min(at[0], at[7]), last = std::max(at[0], at[7]);
    return last - first > 14 || first + 16 > count ? -1 : first;
}

/// The pixels at eight offsets into a row, in `left`, and their right neighbours, in `right`, read as the run of
/// sixteen from `first` and picked out of it, which takes fewer steps than reading each pair.
[[gnu::always_inline]] inline void neighboursIn(const std::uint32_t* pixels, std::int32_t first, Places at, Words& left,
                                                Words& right) {
    const Moves offsets = Moves(at - first);
#if defined(__clang__)
    // clang shuffles only by places known when it compiles: each lane is picked out of the run alone.
    std::uint32_t run[16];
    std::memcpy(run, pixels + first, sizeof run);
    for (int lane = 0; lane < 8; ++lane) {
        left[lane] = run[offsets[lane]];
        right[lane] = run[offsets[lane] + 1];
    }
#else
    Words low, high;
    std::memcpy(&low, pixels + first, sizeof low);
    std::memcpy(&high, pixels + first + 8, sizeof high);
    left = __builtin_shuffle(low, high, offsets);
    right = __builtin_shuffle(low, high, offsets + 1);
#endif
}

/// Samples a walk that keeps to one height: the two rows around it are mixed once, into `scratch`, and the samples
/// taken across the mixture, which gives what sampling both rows at each place gives, to the last bit. False if the
/// columns that the walk crosses do not fit in `scratch`. Where the samples fall across the mixture is kept in
/// `plan`, where given, for the next row sampled alike.
[[gnu::always_inline]] inline bool sampleAcross(Walk walk, std::span<std::uint32_t> row,
                                                std::span<std::uint32_t> scratch, SampledColumns* plan) {
    const std::int64_t end = walk.x + static_cast<std::int64_t>(row.size() - 1) * walk.strideX;
    const std::int64_t lastColumn = walk.lastX >> kFixedBits;
    const std::int64_t left = std::min(within(std::min(walk.x, end), walk.lastX) >> kFixedBits, lastColumn - 1);
    const std::int64_t right = std::min((within(std::max(walk.x, end), walk.lastX) >> kFixedBits) + 1, lastColumn);
    const auto columns = static_cast<std::size_t>(right - left + 1);
    if (columns > scratch.size()) return false;

    const std::int64_t y = within(walk.y, walk.lastY);
    const bool atBottom = y >= walk.lastY;
    const std::uint32_t* upper = walk.corner + ((y >> kFixedBits) - atBottom) * walk.pitch + left;
    const auto down = static_cast<std::uint16_t>(atBottom ? 256 : y >> 8 & 0xff);
    const std::uint32_t* mixed = upper;
    if (down != 0) {
        mixRows(upper, upper + walk.pitch, scratch.data(), columns, down);
        mixed = scratch.data();
    }

    const Places lastX = Places(lanesOf(walk.lastX)), start = Places(lanesOf(left << kFixedBits));
    const Moves steps{0, 1, 2, 3, 4, 5, 6, 7};
    Moves placesX = lanesOf(walk.x) + steps * lanesOf(walk.strideX);
    const Moves moveX = lanesOf(8 * walk.strideX);
    // The offsets into the mixture of each eight samples, and their weights.
    const auto placesOf = [&](Places & at, Channels & across, std::int32_t & run) __attribute__((always_inline)) {
        const Places x = within(Places(placesX), lastX);
        const Places atRight = x >= lastX;
        at = ((x - start) >> kFixedBits) + atRight;
        across = Channels((x >> 8 & 0xff) | (atRight & 0x100));
        run = runAround(static_cast<std::int64_t>(columns), at);
    };
    const std::size_t groups = row.size() / 8;
    const SampledColumns::Walk along{walk.x, walk.strideX, walk.lastX, row.size()};
    if (plan && groups * SampledColumns::kGroup > plan->places.size()) plan = nullptr;
    if (plan && plan->along != along) {
        for (std::size_t group = 0; group < groups; ++group, placesX += moveX) {
            std::int32_t* kept = &plan->places[group * SampledColumns::kGroup];
            Places at;
            Channels across;
            placesOf(at, across, kept[16]);
            std::memcpy(kept, &at, sizeof at);
            std::memcpy(kept + 8, &across, sizeof across);
        }
        plan->along = along;
        placesX = lanesOf(walk.x) + steps * lanesOf(walk.strideX);
    }
    std::size_t i = 0;
    for (; i + 8 <= row.size(); i += 8, placesX += moveX) {
        Places at;
        Channels across;
        std::int32_t run;
        if (plan) {
            const std::int32_t* kept = &plan->places[i / 8 * SampledColumns::kGroup];
            std::memcpy(&at, kept, sizeof at);
            std::memcpy(&across, kept + 8, sizeof across);
            run = kept[16];
        } else {
            placesOf(at, across, run);
        }
        if (Words left, right; run >= 0) {
            neighboursIn(mixed, run, at, left, right);
            const Octet samples = anyOf(Pairs(left | right)) == 0 ? Octet{} : betweenNeighbours(left, right, across);
            std::memcpy(&row[i], &samples, sizeof samples);
            continue;
        }
        const Pairs first = pairsAt(mixed, at[0], at[1], at[2], at[3]);
        const Pairs last = pairsAt(mixed, at[4], at[5], at[6], at[7]);
        const Pairs any = first | last;
        if (anyOf(any) == 0) {
            std::memset(&row[i], 0, 8 * sizeof row[i]);
            continue;
        }
        const Quad firstFour = joinFour(mixAcross(lowHalf(Octet(first)), spread<0, 4>(across)),
                                        mixAcross(highHalf(Octet(first)), spread<2, 6>(across)));
        const Quad lastFour = joinFour(mixAcross(lowHalf(Octet(last)), spread<8, 12>(across)),
                                       mixAcross(highHalf(Octet(last)), spread<10, 14>(across)));
        std::memcpy(&row[i], &firstFour, sizeof firstFour);
        std::memcpy(&row[i + 4], &lastFour, sizeof lastFour);
    }
    for (std::int64_t place = walk.x + static_cast<std::int64_t>(i) * walk.strideX; i < row.size();
         ++i, place += walk.strideX) {
        const std::int64_t x = within(place, walk.lastX);
        const std::uint32_t* pair = mixed + (x >> kFixedBits) - left;
        const Pair sides = firstPair(Quad{pair[0], x < walk.lastX ? pair[1] : pair[0]});
        const Pair sample =
            weighted(sides, __builtin_shufflevector(sides, sides, 4, 5, 6, 7, 0, 1, 2, 3), fractionOf(x));
        row[i] = join(sample, sample)[0];
    }
    return true;
}

/// Blends eight pixels, `words`, that lie at `from`: untinted opaque ones are copied and clear ones skipped.
template <Seen seen>
[[gnu::always_inline]] inline void blendEight(Pairs words, const std::uint32_t* from, std::uint32_t* target,
                                              Channels tint) {
    if (seen == Seen::plain && (allOf(words) & kBothAlphas) == kBothAlphas) {
        std::memcpy(target, &words, sizeof words);
    } else if (anyOf(words) != 0) {
        blendOctet<seen>(from, target, tint);
    }
}

/// Blends a row eight pixels at a time. Long runs of opaque or clear pixels, such as a cabinet's sides and the window
/// in it, are told thirty-two at a time.
template <Seen seen>
[[gnu::always_inline]] inline void blendAll(std::span<const std::uint32_t> source, std::uint32_t* target,
                                            Channels tint) {
    const std::uint32_t* from = source.data();
    std::size_t left = source.size();
    for (; left >= 32; left -= 32, from += 32, target += 32) {
        // Four vectors of their own, which stay in registers where an array of them would go through memory.
        Pairs first, second, third, fourth;
        std::memcpy(&first, from, sizeof first);
        std::memcpy(&second, from + 8, sizeof second);
        std::memcpy(&third, from + 16, sizeof third);
        std::memcpy(&fourth, from + 24, sizeof fourth);
        if (seen == Seen::plain && (allOf(first & second & third & fourth) & kBothAlphas) == kBothAlphas) {
            std::memcpy(target, from, 32 * sizeof *from);
        } else if (anyOf(first | second | third | fourth) != 0) {
            // Telling again whether each eight are opaque or clear would cost more than it saves.
            blendOctet<seen>(from, target, tint);
            blendOctet<seen>(from + 8, target + 8, tint);
            blendOctet<seen>(from + 16, target + 16, tint);
            blendOctet<seen>(from + 24, target + 24, tint);
        }
    }
    for (; left >= 8; left -= 8, from += 8, target += 8) {
        Pairs words;
        std::memcpy(&words, from, sizeof words);
        blendEight<seen>(words, from, target, tint);
    }
    if (left >= 4) {
        blendQuad<seen>(from, target, 4, tint);
        from += 4, target += 4, left -= 4;
    }
    if (left > 0) blendQuad<seen>(from, target, left, tint);
}

}  // namespace

std::unique_ptr<Shortcuts> Shortcuts::of(const SDL_Surface& surface) {
    const auto width = static_cast<std::size_t>(surface.w);
    const auto row = [&](int y) { return std::span{rowOf(surface, y), width}; };
    const auto isGrey = [](std::uint32_t pixel) { return pixel == (pixel >> 24) * 0x01010101u; };
    const auto isAlike = [&](int y) {
        return std::ranges::all_of(row(y), [&](std::uint32_t p) { return p == row(y)[0]; });
    };
    bool grey = true, alike = surface.w > 0;
    for (int y = 0; y < surface.h && (grey || alike); ++y) {
        grey = grey && std::ranges::all_of(row(y), isGrey);
        alike = alike && isAlike(y);
    }
    if (!grey && !alike) return nullptr;
    auto shortcuts = std::make_unique<Shortcuts>();
    // Rows alike take the shorter cut.
    if (grey && !alike) shortcuts->levels.resize(2 * width * static_cast<std::size_t>(surface.h));
    std::uint8_t* level = shortcuts->levels.data();
    for (int y = 0; y < surface.h; ++y) {
        if (alike) shortcuts->rowColours.push_back(row(y)[0]);
        if (!grey || alike) continue;
        const std::uint32_t* own = rowOf(surface, y);
        const std::uint32_t* below = rowOf(surface, std::min(y + 1, surface.h - 1));
        for (std::size_t x = 0; x < width; ++x, level += 2) {
            level[0] = static_cast<std::uint8_t>(own[x] >> 24);
            level[1] = static_cast<std::uint8_t>(below[x] >> 24);
        }
    }
    if (!shortcuts->levels.empty()) shortcuts->width = surface.w;
    return shortcuts;
}

// Where the processor has wide registers, these take four pixels at a time in one of them.

// The bodies of the functions made for each processor take no wide vector from them and pass none back, which clang
// requires across the boundary between a function with wide registers and one without.
[[gnu::always_inline]] static inline void blendRowBody(std::span<const std::uint32_t> source, std::uint32_t* target,
                                                       Color tint) {
    if (tint == kWhite) return blendAll<Seen::plain>(source, target, Channels{});
    const Channels weights = asWeight(Channels{tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a, tint.b,
                                               tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a});
    if (tint.a == 0) return blendAll<Seen::added>(source, target, weights);
    blendAll<Seen::tinted>(source, target, weights);
}

[[gnu::target_clones("avx2", "default")]] void blendRow(std::span<const std::uint32_t> source, std::uint32_t* target,
                                                        Color tint) {
    blendRowBody(source, target, tint);
}

[[gnu::always_inline]] static inline void fillRowBody(std::uint32_t* target, std::size_t count, Color color) {
    // The colour is a white pixel seen through it, worked out once, the same to the last bit.
    const Channels weights = asWeight(Channels{color.b, color.g, color.r, color.a, color.b, color.g, color.r, color.a,
                                               color.b, color.g, color.r, color.a, color.b, color.g, color.r, color.a});
    const Channels front = (Channels{} + 255) * weights >> 8;
    for (; count >= 8; count -= 8, target += 8) {
        Octet back;
        std::memcpy(&back, target, sizeof back);
        back = joinHalves(over<false>(front, lowHalf(back)), over<false>(front, highHalf(back)));
        std::memcpy(target, &back, sizeof back);
    }
    for (; count > 0; count -= std::min<std::size_t>(count, 4), target += 4) {
        const std::size_t some = std::min<std::size_t>(count, 4);
        Quad back{};
        std::memcpy(&back, target, some * sizeof *target);
        back = narrow(over<false>(front, widen(back)));
        std::memcpy(target, &back, some * sizeof *target);
    }
}

[[gnu::target_clones("avx2", "default")]] void fillRow(std::uint32_t* target, std::size_t count, Color color) {
    fillRowBody(target, count, color);
}

[[gnu::target_clones("avx2", "default")]] void sampleRow(const SDL_Surface& surface, const PixelRect& area, Vec2 start,
                                                         Vec2 stride, std::span<std::uint32_t> row,
                                                         std::span<std::uint32_t> scratch, const Shortcuts* shortcuts,
                                                         SampledColumns* plan) {
    const Walk walk{.corner = rowOf(surface, area.y) + area.x,
                    .pitch = surface.pitch / 4,
                    .x = toFixed(start.x - 0.5f),
                    .strideX = toFixed(stride.x),
                    .lastX = toFixed(area.width - 1),
                    .y = toFixed(start.y - 0.5f),
                    .strideY = toFixed(stride.y),
                    .lastY = toFixed(area.height - 1)};
    // Pairs of pixels need two columns and two rows.
    if (area.width > 1 && area.height > 1) {
        if (walk.strideY == 0 && sampleAcross(walk, row, scratch, plan)) return;
        if (shortcuts && !shortcuts->rowColours.empty())
            return sampleRowsOfOneColour(walk, shortcuts->rowColours.data() + area.y, row);
        if (shortcuts && !shortcuts->levels.empty()) {
            const std::uint8_t* corner = shortcuts->levels.data() + 2 * (area.y * shortcuts->width + area.x);
            return sampleGreyEightAtATime(walk, corner, shortcuts->width, row);
        }
        sampleEightAtATime(walk, row);
    } else {
        sampleAnyWay(walk, row);
    }
}

}  // namespace vorpa
