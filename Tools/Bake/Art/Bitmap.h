#pragma once

#include <functional>
#include <memory>
#include <string>

#include <cairo.h>

namespace vorpa::bake {

using Drawing = std::function<void(cairo_t*)>;

/// A rectangle whose `y` is its least coordinate.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// Pixels with premultiplied alpha. Copies share them.
class Bitmap {
public:
    Bitmap(int width, int height);
    /// Reads a picture that the bake wrote, or a PNG.
    static Bitmap read(const std::string& path);

    int width() const { return cairo_image_surface_get_width(surface()); }
    int height() const { return cairo_image_surface_get_height(surface()); }
    cairo_surface_t* surface() const { return _surface.get(); }

    void draw(const Drawing& drawing);
    void paste(const Bitmap& other, int x, int y);
    /// Spreads every pixel about `radius` pixels each way.
    void blur(double radius);
    std::string png() const;
    /// The file that the game reads fastest; see `packed::pack`.
    std::string packed() const;

private:
    explicit Bitmap(cairo_surface_t* surface);

    std::shared_ptr<cairo_surface_t> _surface;
};

/// The whole pixels that a drawing touches.
Box inkOf(const Drawing& drawing);

}  // namespace vorpa::bake
