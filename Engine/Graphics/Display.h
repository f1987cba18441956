#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Base/Geometry.h"

namespace vorpa {

/// Where the director's scene is drawn: a window, or a picture in memory. It may outlive a run of the game.
class Display {
public:
    /// A picture of the design size, drawn in software. It needs no video driver.
    static std::unique_ptr<Display> offscreen();
    /// A resizable, letter-boxed window, whose events the host pumps.
    /// Throws `std::runtime_error`, with a line for the user, if there is no display.
    static std::unique_ptr<Display> window(const std::string& title, bool fullscreen);
    ~Display();

    /// Draws the running scene, and shows it if this is a window.
    void drawFrame();
    /// Whether a frame painted in memory is drawn by the calling thread alone, rather than shared out.
    void drawOnOneThread(bool alone);
    /// The window lost what it showed, as when it was uncovered or resized: the next frame shows all of it again.
    void showWhole();
    /// The design point under a place in the window, as mouse events give it.
    Vec2 toDesign(int windowX, int windowY) const;
    /// The place in the window, in the units of mouse events, where a design point is drawn.
    Vec2 toWindow(Vec2 design) const;

    /// The last frame of an offscreen display. `y` counts from the bottom, like design points.
    Color pixel(int x, int y) const;
    bool savePng(const std::filesystem::path& path) const;

private:
    struct State;

    Display();
    Transform windowBox() const;

    std::unique_ptr<State> _state;
};

}  // namespace vorpa
