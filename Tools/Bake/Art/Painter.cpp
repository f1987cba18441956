/*
 * Paints a picture described by nested values into a bitmap. `paintPicture` finds the size and
 * hands the items to `drawItem`, which places each one and passes it to `drawContent`, directly or
 * through a `Layer` if it has effects. Items can hold other items, so these functions call each
 * other in a circle. Coordinates have their origin in the middle of the picture and y pointing up,
 * and code that draws pixels or svg turns y back. Items are drawn in order, later ones over
 * earlier ones.
 */
#include "Tools/Bake/Art/Painter.h"

#include <cmath>

#include <librsvg/rsvg.h>

#include "Tools/Bake/Art/Color.h"
#include "Tools/Bake/Art/Shapes.h"
#include "Tools/Bake/Art/Typesetter.h"

namespace vorpa::bake {
namespace {

// Keys that an item of any kind may have; `drawContent` adds those of the kind at hand.
constexpr std::string_view kItemKeys = "size at scale rotation opacity shadow glow blur clip erase";
constexpr double kLargestSide = 4096;
constexpr Color kShadowColor{0, 0, 0, 0.6};

void drawItem(cairo_t* context, const Value& item);

void setColor(cairo_t* context, const Color& color) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

void setGradient(cairo_t* context, cairo_pattern_t* created, const Value& stops, const Box& box) {
    // Frees the pattern also when a bad stop ends the function early. The context holds a
    // reference of its own once the pattern is its source.
    const std::shared_ptr<cairo_pattern_t> gradient(created, cairo_pattern_destroy);
    const Value list = stops.is_string() ? metalStops(toText(stops)) : stops;
    // At least two colours, which also keeps the division by `list.size() - 1` below from being by
    // zero.
    if (!list.is_array() || list.size() < 2) fail("expected a list of colours, found {}", describe(stops));
    double index = 0;
    for (const Value& stop : list) {
        const Color color = Color::parse(stop.is_array() ? stop.at(1) : stop);
        // A stop is a colour or `[place, colour]`. Bare colours are spread by their position in
        // the list, so three of them lie at 0, 0.5 and 1.
        const double place = stop.is_array() ? toNumber(stop[0]) : index / static_cast<double>(list.size() - 1);
        cairo_pattern_add_color_stop_rgba(created, place, color.red, color.green, color.blue, color.alpha);
        ++index;
    }
    // Gradients are made for a square of side 1, and this matrix leads from the item's coordinates
    // into it: in a box from -50 with a width of 100, x = 0 becomes 0.5. The lower limit of 1
    // avoids a division by zero for flat shapes.
    cairo_matrix_t toUnitSquare;
    cairo_matrix_init_scale(&toUnitSquare, 1 / std::max(box.width, 1.0), 1 / std::max(box.height, 1.0));
    cairo_matrix_translate(&toUnitSquare, -box.x, -box.y);
    cairo_pattern_set_matrix(created, &toUnitSquare);
    cairo_set_source(context, created);
}

void setPaint(cairo_t* context, const Value& paint, const Box& box) {
    if (paint.contains("radial")) {
        setGradient(context, cairo_pattern_create_radial(0.5, 0.5, 0, 0.5, 0.5, 0.5), paint["radial"], box);
    } else if (paint.contains("across")) {
        setGradient(context, cairo_pattern_create_linear(0, 0, 1, 0), paint["across"], box);
    } else if (paint.is_string() && metalStops(toText(paint)).is_null()) {
        setColor(context, Color::parse(paint));
    } else {
        // Runs from y = 1 to y = 0, and as y points up, the first colour lies at the top.
        setGradient(context, cairo_pattern_create_linear(0, 1, 0, 0), paint, box);
    }
}

/// `stroke` is `[width, paint]` or a list of those.
void drawStrokes(cairo_t* context, const Value& stroke, const Box& box, double widthFactor) {
    if (stroke.is_null()) return;
    if (!stroke.is_array() || stroke.empty()) fail("expected [width, paint], found {}", describe(stroke));
    if (stroke[0].is_array()) {
        // Strokes are drawn in the order of the list, so a wide one has to come before a narrow
        // one that lies on it.
        for (const Value& each : stroke) {
            drawStrokes(context, each, box, widthFactor);
        }
        return;
    }
    cairo_set_line_width(context, toNumber(stroke[0]) * widthFactor);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    setPaint(context, stroke.at(1), box);
    // Keeps the path for the next stroke or the fill.
    cairo_stroke_preserve(context);
}

void drawShape(cairo_t* context, const Shape& shape, const Value& item) {
    const Box box = shape.trace(context, item);
    const Value& stroke = member(item, "stroke");
    // Type wears its outline outside, where it cannot eat into thin letters.
    const bool isText = shape.key == "text";
    // A stroke lies half inside its path. Drawn at twice the width and then covered by the fill,
    // it shows its full width outside the letters.
    if (isText) drawStrokes(context, stroke, box, 2);
    // A shape with a stroke but no fill stays hollow. Text is filled in any case, and a shape with
    // neither becomes white.
    if (item.contains("fill") || isText || stroke.is_null()) {
        setPaint(context, item.value("fill", Value("white")), box);
        cairo_fill_preserve(context);
    }
    if (!isText) drawStrokes(context, stroke, box, 1);
    // The path was preserved until now and `cairo_restore` does not drop it, so it would become
    // part of the next shape.
    cairo_new_path(context);
}

void drawMotif(cairo_t* context, const Value& item) {
    const Bitmap motif = renderMotif(toText(item["motif"]));
    // "height" sets the size and the width follows: a motif 300 high with a height of 150 is
    // scaled by 0.5.
    const double scale = numberOr(item, "height", motif.height()) / motif.height();
    // The rows of a bitmap run downwards, so y is turned back before the motif is centred on the
    // origin.
    cairo_scale(context, scale, -scale);
    cairo_translate(context, -motif.width() / 2.0, -motif.height() / 2.0);
    cairo_rectangle(context, 0, 0, motif.width(), motif.height());
    cairo_clip(context);
    if (item.contains("fill")) {
        setPaint(context, item["fill"], {0, 0, 1.0 * motif.width(), 1.0 * motif.height()});
        // With a fill, the motif serves as a stencil: its alpha stays and its colours give way to
        // the paint.
        cairo_mask_surface(context, motif.surface(), 0, 0);
    } else {
        cairo_set_source_surface(context, motif.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(context), scale > 1 ? CAIRO_FILTER_BEST : CAIRO_FILTER_GOOD);
        cairo_paint(context);
    }
}

void drawSvg(cairo_t* context, const Value& item) {
    if (!item.contains("size")) fail("an svg item needs a size");
    // The size becomes the view box and, centred on the origin, the viewport, so one svg unit is
    // one unit of the item.
    const auto [width, height] = toPair(item["size"]);
    std::string document =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}">)", width, height);
    for (const Value* fragment : flattened(item["svg"])) {
        document += toText(*fragment);
    }
    document += "</svg>";

    GError* error = nullptr;
    if (RsvgHandle* svg =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error)) {
        const RsvgRectangle viewport{-width / 2, -height / 2, width, height};
        cairo_scale(context, 1, -1);
        rsvg_handle_render_document(svg, context, &viewport, &error);
        g_object_unref(svg);
    }
    // Both parsing and rendering report through `error`, so one check serves the two.
    if (!error) return;
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    fail("bad svg: {}", error->message);
}

void transform(cairo_t* context, const Value& item) {
    const Pair at = toPair(item.value("at", Value(0)));
    const Pair scale = toPair(item.value("scale", Value(1)));
    // Points pass through these in reverse: an item is scaled, then turned, then moved. "at" is
    // therefore in the units of the parent, and a positive rotation turns clockwise.
    cairo_translate(context, at.x, at.y);
    cairo_rotate(context, -toRadians(numberOr(item, "rotation", 0)));
    cairo_scale(context, scale.x, scale.y);
}

void clipTo(cairo_t* context, const Value& item) {
    const Shape* shape = shapeOf(item);
    if (!shape) fail("expected a shape to clip to, found {}", describe(item));
    cairo_save(context);
    transform(context, item);
    shape->trace(context, item);
    // Restoring brings back the matrix but keeps the path, so the clip has its own place and
    // rotation without moving the item. The clip itself lasts until `drawContent` restores the
    // context.
    cairo_restore(context);
    cairo_clip(context);
}

void drawContent(cairo_t* context, const Value& item) {
    const auto allow = [&](std::string_view keys) {
        requireKnownKeys(item, "a picture", fmt::format("{} {}", keys, kItemKeys));
    };
    cairo_save(context);
    if (item.contains("clip")) clipTo(context, item["clip"]);
    // The first kind that matches decides which keys are allowed, so an item with both "motif" and
    // "svg" is refused for its "svg". An item with nothing but common keys passes the last check
    // and draws nothing.
    if (item.contains("draw")) {
        allow("draw");
        drawItem(context, item["draw"]);
    } else if (const Shape* shape = shapeOf(item)) {
        allow(fmt::format("{} {} fill stroke", shape->key, shape->options));
        drawShape(context, *shape, item);
    } else if (item.contains("motif")) {
        allow("motif height fill");
        drawMotif(context, item);
    } else if (item.contains("svg")) {
        allow("svg");
        drawSvg(context, item);
    } else {
        allow("draw rect circle star wedge line polygon path text motif svg");
    }
    cairo_restore(context);
}

/// An item drawn apart from the rest, so that it can be blurred, faded or cut as a whole.
class Layer {
public:
    Layer(cairo_t* target, const Value& item, double margin) : _target(target) {
        // The bitmap lies in the target's pixels, so the content is drawn with the target's
        // matrix, and radii and drops count in those pixels, however the item is scaled or turned.
        cairo_matrix_t matrix;
        cairo_get_matrix(target, &matrix);
        const Drawing content = [&](cairo_t* context) {
            cairo_transform(context, &matrix);
            drawContent(context, item);
        };
        const Box ink = inkOf(content);
        // Leaves room for the blur to spread. Ink from 10 to 30 with a margin of 6 gets a border
        // of 8, so the corner is at 2 and the bitmap is 36 wide.
        const double border = std::ceil(margin) + 2;
        _corner = {std::floor(ink.x) - border, std::floor(ink.y) - border};
        _bitmap = Bitmap(static_cast<int>(ink.width + 2 * border), static_cast<int>(ink.height + 2 * border));
        _bitmap.draw([&](cairo_t* context) {
            cairo_translate(context, -_corner.x, -_corner.y);
            content(context);
            // `content` leaves its matrix on the context, so the erasure uses the item's own
            // coordinates. It comes last because it can take away only what is already there.
            drawErasure(context, member(item, "erase"));
        });
    }

    void blur(double radius) { _bitmap.blur(radius); }

    void paintHalo(Color color, double radius, double drop, double opacity) const {
        // A bitmap of its own, since blurring a copy would blur the layer as well. It takes the
        // layer's alpha as its outline and one colour throughout.
        Bitmap halo(_bitmap.width(), _bitmap.height());
        halo.draw([&](cairo_t* context) {
            setColor(context, color);
            cairo_mask_surface(context, _bitmap.surface(), 0, 0);
        });
        halo.blur(radius);
        paint(halo, drop, opacity);
    }

    void paint(double opacity) const { paint(_bitmap, 0, opacity); }

private:
    static void drawErasure(cairo_t* context, const Value& items) {
        // Takes away from what is there according to the alpha of what is drawn, so the colours of
        // the erasing items do not matter.
        cairo_set_operator(context, CAIRO_OPERATOR_DEST_OUT);
        drawItem(context, items);
    }

    void paint(const Bitmap& bitmap, double drop, double opacity) const {
        cairo_save(_target);
        // `_corner` is already in the target's pixels, so the matrix must not be applied a second
        // time.
        cairo_identity_matrix(_target);
        cairo_set_source_surface(_target, bitmap.surface(), _corner.x, _corner.y + drop);
        cairo_paint_with_alpha(_target, opacity);
        cairo_restore(_target);
    }

    cairo_t* _target;
    Bitmap _bitmap{1, 1};
    Pair _corner;
};

bool hasEffects(const Value& item) {
    const auto isSet = [&](const char* key) { return isTrue(member(item, key)); };
    // Opacity counts by its presence, because a 0 there means invisible and not unset.
    return item.contains("opacity") || std::ranges::any_of(std::array{"shadow", "glow", "blur", "erase"}, isSet);
}

void drawWithEffects(cairo_t* context, const Value& item) {
    const Value& glow = member(item, "glow");
    if (!glow.is_null() && (!glow.is_array() || glow.size() != 2)) fail("expected glow: [radius, colour]");
    const double glowRadius = glow.is_null() ? 0 : toNumber(glow[0]);
    const double shadow = numberOr(item, "shadow", 0);
    const double blur = numberOr(item, "blur", 0);
    const double opacity = numberOr(item, "opacity", 255) / 255;

    // Halos are made from the blurred layer, so their radius adds to the blur. Shadow and glow are
    // blurred separately, so the larger one is enough.
    Layer layer(context, item, blur + std::max(shadow, glowRadius));
    layer.blur(blur);
    // Order matters from here: the shadow lies lowest, then the glow, then the item. A shadow of 6
    // falls 3 pixels down.
    if (shadow > 0) layer.paintHalo(kShadowColor, shadow, std::round(shadow / 2), opacity);
    if (glowRadius > 0) layer.paintHalo(Color::parse(glow[1]), glowRadius, 0, opacity);
    layer.paint(opacity);
}

void drawItem(cairo_t* context, const Value& items) {
    for (const Value* item : flattened(items)) {
        // Ties a failure to the place that the item came from.
        blaming(originOf(*item), [&] {
            if (!item->is_object()) fail("expected a picture, found {}", describe(*item));
            cairo_save(context);
            transform(context, *item);
            (hasEffects(*item) ? drawWithEffects : drawContent)(context, *item);
            cairo_restore(context);
        });
    }
}

}  // namespace

Bitmap paintPicture(const Value& picture) {
    const Drawing drawing = [&](cairo_t* context) {
        cairo_scale(context, 1, -1);
        drawItem(context, picture);
    };
    Pair size = picture.contains("size") ? toPair(picture["size"]) : Pair{};
    if (size.x <= 0 || size.y <= 0) {
        const Box ink = inkOf(drawing);
        // The origin must stay in the middle, so the side that reaches farther counts twice: ink
        // from -10 to 30 gives a width of 60. Each axis is measured on its own if its size is
        // missing or not positive.
        if (size.x <= 0) size.x = 2 * std::max(-ink.x, ink.x + ink.width);
        if (size.y <= 0) size.y = 2 * std::max(-ink.y, ink.y + ink.height);
    }
    // Checked before the bitmap is made, so an item that lies far out fails here and not in a huge
    // allocation.
    if (std::max(size.x, size.y) > kLargestSide) fail("a picture of {} by {} is too large", size.x, size.y);
    Bitmap bitmap(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
    bitmap.draw([&](cairo_t* context) {
        cairo_translate(context, bitmap.width() / 2.0, bitmap.height() / 2.0);
        drawing(context);
    });
    return bitmap;
}

}  // namespace vorpa::bake
