/*
 * Turns a fixed table of line shapes into coloured bands made of triangles. `prepare` has to run
 * first: it builds the paths that `drawLine` reads, and before it every line number is out of
 * range and ignored. `drawLine` adds one line's triangles and flags it in `_lineVisible`, so that
 * asking twice adds nothing. `hideAllLines` drops triangles and flags together, since a flag left
 * set would keep its line from being drawn again.
 */
#include "Classes/Games/LineDrawer.h"

#include <array>
#include <iterator>

namespace vorpa {
namespace {

constexpr Size kCanvas{960, 640};
constexpr std::array kAcross{50, 140, 310, 480, 650, 820, 908};

/// For each line, how far below the top of the canvas it is at each of `kAcross`; 0 where it runs straight on.
// clang-format off
constexpr int kDepths[LineDrawer::kLineCount][kAcross.size()]{
    {120,   0,   0,   0,   0,   0, 120}, {266,   0,   0,   0,   0,   0, 266}, {437,   0,   0,   0,   0,   0, 437},
    {154,   0, 154, 353, 154,   0, 154}, {297,   0, 297, 154, 297,   0, 297}, {327,   0, 327, 492, 327,   0, 327},
    {465,   0, 465, 298, 465,   0, 465}, {180,   0,   0, 549,   0,   0, 180}, {493,   0,   0,  97,   0,   0, 493},
    {209, 209, 354, 214, 354, 209, 209}, {356, 356, 180, 366, 180, 356, 356}, {382, 382, 495, 374, 495, 382, 382},
    {522, 522, 367, 522, 367, 522, 522}, {132, 132, 520, 132, 520, 132, 132}, {447, 447, 132, 447, 132, 447, 447},
    {169,   0, 169,   0, 475,   0, 475}, {480,   0, 480,   0, 162,   0, 162}, {191,   0, 191, 466, 191,   0, 191},
    {502,   0, 502, 170, 502,   0, 502}, {217, 217, 343,   0, 343, 217, 217}, {276, 276, 105,   0, 105, 276, 276},
    {306, 306, 533,   0, 533, 306, 306}, {531, 531, 313,   0, 313, 531, 531}, {333, 333, 210, 556, 210, 333, 333},
    {365, 365, 484, 187, 484, 365, 365}, {160, 160, 542,   0, 542, 145, 145}, {472, 472, 143,   0, 143, 483, 483},
    {136,   0,   0, 474,   0,   0, 474}, {512,   0,   0, 174,   0,   0, 174}, {195,   0,   0, 195,   0,   0, 544},
    {502,   0,   0, 502,   0,   0, 156}, {346,   0,   0, 346, 509,   0, 509}, {289,   0,   0, 289, 126,   0, 126},
    {359, 359, 132,   0, 492, 344, 344}, {300, 300, 525,   0, 167, 316, 316}, {134, 134, 510,   0, 158, 460, 460},
    {538, 538, 162,   0, 514, 212, 212}, {112,   0,   0,   0, 112, 495, 495}, {548,   0,   0,   0, 548, 168, 168},
    {177, 177, 452, 299, 452, 136, 136},
};
// clang-format on

constexpr std::array<Color, 5> kColors{{{228, 0, 255}, {255, 72, 0}, {255, 198, 0}, {54, 255, 0}, {0, 78, 255}}};
constexpr float kHalfWidth = 1.51f;

Vec2 leftNormal(Vec2 from, Vec2 to) {
    const Vec2 along = (to - from) / (to - from).length();
    return {-along.y, along.x};
}

/// From a point of the path to the band's left edge. At a bend it is mitred, so that the band keeps its width.
Vec2 toEdge(std::span<const Vec2> path, std::size_t index) {
    // At either end of the path both neighbours become the one segment there, so the two normals
    // are equal and the result is `kHalfWidth` along them. The path needs at least two points.
    const std::size_t in = index == 0 ? 1 : index;
    const std::size_t out = index + 1 == path.size() ? index : index + 1;
    const Vec2 before = leftNormal(path[in - 1], path[in]);
    const Vec2 after = leftNormal(path[out - 1], path[out]);
    // The mitre grows with the bend: at a right angle the summed normals are 1.41 long and the
    // divisor is 1, which gives about 2.14 instead of 1.51. `kAcross` rises from point to point,
    // so a path never turns straight back and the divisor stays above 0.
    return (before + after) * (kHalfWidth / (1 + before.x * after.x + before.y * after.y));
}

}  // namespace

LineDrawer::LineDrawer() {
    setContentSize(kCanvas);
}

void LineDrawer::prepare() {
    _linePoints.clear();
    for (const auto& depths : kDepths) {
        std::vector<Vec2>& path = _linePoints.emplace_back();
        for (std::size_t point = 0; point < kAcross.size(); ++point) {
            // Depths run down from the top while y runs up: 120 becomes 640 - 120 = 520. The first
            // line so has just two points, (50, 520) and (908, 520).
            if (depths[point] != 0) path.emplace_back(kAcross[point], kCanvas.height - depths[point]);
        }
    }
}

void LineDrawer::hideAllLines() {
    _lineVisible.reset();
    clear();
}

void LineDrawer::drawLine(int line) {
    if (line < 0 || line >= std::ssize(_linePoints) || _lineVisible[line]) return;
    _lineVisible[line] = true;
    fillLine(_linePoints[line], kColors[line % kColors.size()]);
}

void LineDrawer::fillLine(std::span<const Vec2> path, Color color) {
    for (std::size_t end = 1; end < path.size(); ++end) {
        const Vec2 from = path[end - 1];
        const Vec2 to = path[end];
        // Neighbouring segments get the same edge at the point they share, so their quads meet
        // without a gap. A path of five points makes four quads, eight triangles.
        const Vec2 fromEdge = toEdge(path, end - 1);
        const Vec2 toItsEdge = toEdge(path, end);
        addTriangle(from + fromEdge, from - fromEdge, to + toItsEdge, color);
        addTriangle(from - fromEdge, to + toItsEdge, to - toItsEdge, color);
    }
}

}  // namespace vorpa
