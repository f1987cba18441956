/*
 * Turns a picture's item into an outline on a cairo path. shapeOf picks the first table row whose
 * key the item holds, and that row's trace function appends to the path and returns a box, given
 * by its lowest corner and its size, with y pointing up. Nothing is filled or stroked here.
 * Malformed paths and unknown alignments end in fail.
 */
#include "Tools/Bake/Art/Shapes.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "Tools/Bake/Art/Typesetter.h"

namespace vorpa::bake {
namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kUnlimited = 1e9;

Box pathBox(cairo_t* context) {
    double left = 0, bottom = 0, right = 0, top = 0;
    cairo_path_extents(context, &left, &bottom, &right, &top);
    return {left, bottom, right - left, top - bottom};
}

Box centredBox(double width, double height) {
    return {-width / 2, -height / 2, width, height};
}

// The arcs run anticlockwise from the upper right corner, and cairo joins each to the last with a
// straight side. The radius is held to half the shorter side: a 100 by 40 rect with radius 30 gets
// 20, with arc centres at x = ±30 and y = 0.
Box traceRect(cairo_t* context, const Value& item) {
    const auto [width, height] = toPair(item["rect"]);
    const double radius = std::max(0.0, std::min({numberOr(item, "radius", 0), width / 2, height / 2}));
    const double x = width / 2 - radius;
    const double y = height / 2 - radius;
    double angle = 0;
    for (const Pair corner : {Pair{x, y}, {-x, y}, {-x, -y}, {x, -y}}) {
        cairo_arc(context, corner.x, corner.y, radius, angle, angle + kQuarterTurn);
        angle += kQuarterTurn;
    }
    cairo_close_path(context);
    return centredBox(width, height);
}

Box traceCircle(cairo_t* context, const Value& item) {
    const Pair radius = toPair(item["circle"]);
    cairo_save(context);
    // The scale applies only while points are added, so restoring it leaves the path elliptical
    // but a later stroke even in width.
    cairo_scale(context, radius.x, radius.y);
    cairo_arc(context, 0, 0, 1, 0, 4 * kQuarterTurn);
    cairo_close_path(context);
    cairo_restore(context);
    return centredBox(2 * radius.x, 2 * radius.y);
}

// Corners alternate between the outer and inner radius, starting at the top because sine gives x.
// Five points make 10 corners, 36 degrees apart. The box spans the full outer circle.
Box traceStar(cairo_t* context, const Value& item) {
    const double outer = toNumber(item["star"]);
    const double inner = numberOr(item, "inner", outer / 2);
    const int corners = 2 * static_cast<int>(numberOr(item, "points", 5));
    for (int corner = 0; corner < corners; ++corner) {
        const double radius = corner % 2 == 0 ? outer : inner;
        const double angle = 4 * kQuarterTurn * corner / corners;
        cairo_line_to(context, radius * std::sin(angle), radius * std::cos(angle));
    }
    cairo_close_path(context);
    return centredBox(2 * outer, 2 * outer);
}

// The wedge is centred on straight up: an angle of 30 runs from 75 to 105 degrees. The second arc
// returns along the inner radius.
Box traceWedge(cairo_t* context, const Value& item) {
    const double radius = toNumber(item["wedge"]);
    const double half = toRadians(numberOr(item, "angle", 30)) / 2;
    cairo_arc(context, 0, 0, radius, kQuarterTurn - half, kQuarterTurn + half);
    cairo_arc_negative(context, 0, 0, numberOr(item, "inner", 0), kQuarterTurn + half, kQuarterTurn - half);
    cairo_close_path(context);
    return centredBox(2 * radius, 2 * radius);
}

Box traceLine(cairo_t* context, const Value& item) {
    for (const Value& point : item["line"]) {
        cairo_line_to(context, toPair(point).x, toPair(point).y);
    }
    return pathBox(context);
}

Box tracePolygon(cairo_t* context, const Value& item) {
    const Box box = traceLine(context, {{"line", item["polygon"]}});
    cairo_close_path(context);
    return box;
}

// Each command needs its own letter: in 'L 1 2 3 4' the 3 is read as a command and fails.
Box tracePath(cairo_t* context, const Value& item) {
    std::string text = toText(item["path"]);
    std::ranges::replace(text, ',', ' ');
    std::istringstream words(text);
    const auto point = [&] {
        Pair read;
        if (!(words >> read.x >> read.y)) fail("a number is missing in the path '{}'", text);
        return read;
    };
    for (char command = 0; words >> command;) {
        if (command == 'Z') {
            cairo_close_path(context);
        } else if (command == 'M' || command == 'L') {
            const Pair to = point();
            (command == 'M' ? cairo_move_to : cairo_line_to)(context, to.x, to.y);
        } else if (command == 'C') {
            // Separate declarations read the points in order; as arguments of one call their order
            // would be unspecified.
            const Pair first = point(), second = point(), to = point();
            cairo_curve_to(context, first.x, first.y, second.x, second.y, to.x, to.y);
        } else if (command == 'Q') {
            Pair from;
            cairo_get_current_point(context, &from.x, &from.y);
            const Pair pull = point(), to = point();
            // Rewrites the quadratic curve as the same cubic: from (0,0) by (3,6) to (6,0) gets
            // the control points (2,4) and (4,4).
            cairo_curve_to(context, (from.x + 2 * pull.x) / 3, (from.y + 2 * pull.y) / 3, (to.x + 2 * pull.x) / 3,
                           (to.y + 2 * pull.y) / 3, to.x, to.y);
        } else {
            fail("unknown path command '{}' (known: M L Q C Z)", command);
        }
    }
    return pathBox(context);
}

/// Centres the capitals on the origin, so that texts with and without descenders share a baseline.
Box traceText(cairo_t* context, const Value& item) {
    const std::string font = fontOf(item);
    std::vector<TextLine> lines;
    // Tiny but not zero, so that text made of blank lines does not divide by zero below.
    double widest = 1 / kUnlimited;
    std::istringstream text(toText(item["text"]));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(setLine(line, font));
        widest = std::max(widest, lines.back().ink.width);
    }
    // Empty text has no lines, and size() - 1 below would wrap around.
    if (lines.empty()) return {};

    const double capitals = capHeight(font);
    const double pitch = numberOr(item, "lineHeight", 1.1);
    const double height = capitals + pitch * static_cast<double>(lines.size() - 1);
    // Limits only shrink the text. With capitals 0.7 high, two lines at pitch 1.1 are 1.8 high; a
    // widest line of 8 under a maxWidth of 200 gives 25 instead of 32.
    const double size = std::min({fontSizeOf(item), numberOr(item, "maxWidth", kUnlimited) / widest,
                                  numberOr(item, "maxHeight", kUnlimited) / height});
    const std::string align = item.value("align", "center");
    if (!isOneOf(align, "left center right")) fail("unknown alignment '{}'", align);
    const double pivot = align == "left" ? 0 : align == "right" ? 1 : 0.5;

    // In that example the first baseline is at 0.2 and the second at -0.9, the lower edge of the
    // block.
    double baseline = height / 2 - capitals;
    for (const TextLine& line : lines) {
        cairo_save(context);
        cairo_scale(context, size, size);
        cairo_translate(context, -line.ink.x - line.ink.width * pivot, baseline);
        line.addTo(context);
        cairo_restore(context);
        baseline -= pitch;
    }
    return {-widest * size * pivot, -height * size / 2, widest * size, height * size};
}

// Order matters for an item with several keys: one with both rect and text is a rect.
constexpr Shape kShapes[] = {
    {"rect", "radius", traceRect},
    {"circle", "", traceCircle},
    {"star", "inner points", traceStar},
    {"wedge", "inner angle", traceWedge},
    {"line", "", traceLine},
    {"polygon", "", tracePolygon},
    {"path", "", tracePath},
    {"text", "font fontSize maxWidth maxHeight lineHeight align", traceText},
};

}  // namespace

const Shape* shapeOf(const Value& item) {
    const auto* shape = std::ranges::find_if(kShapes, [&](const Shape& each) { return item.contains(each.key); });
    return shape == std::end(kShapes) ? nullptr : shape;
}

double toRadians(double degrees) {
    return degrees * kQuarterTurn / 90;
}

std::string fontOf(const Value& item) {
    return item.value("font", "title");
}

double fontSizeOf(const Value& item) {
    return numberOr(item, "fontSize", 32);
}

}  // namespace vorpa::bake
