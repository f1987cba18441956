#include "Engine/Graphics/Display.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <SDL_image.h>
#include <fmt/core.h>

#include "Engine/Director.h"
#include "Engine/Graphics/SoftwarePainter.h"

namespace vorpa {

namespace {

constexpr int kWidth = static_cast<int>(kDesignSize.width);
constexpr int kHeight = static_cast<int>(kDesignSize.height);

/// Maps design points to the largest centred box of their shape in a target whose y points down.
Transform letterBox(int width, int height) {
    const float scale = std::min(width / kDesignSize.width, height / kDesignSize.height);
    const Vec2 margin{std::floor((width - kWidth * scale) / 2), std::floor((height - kHeight * scale) / 2)};
    return {{scale, 0}, {0, -scale}, {margin.x, height - margin.y}};
}

void paintScene(Painter& painter, const Transform& toPixels, CanvasStacks& stacks) {
    Canvas canvas{painter, toPixels, stacks};
    canvas.fillRect({{}, kDesignSize}, {}, kBlack);
    director().draw(canvas);
    painter.finish();
}

[[noreturn]] void failToOpen(std::string_view reason) {
    throw std::runtime_error{fmt::format("cannot open a window: {}", reason)};
}

/// SDL's video subsystem, for as long as this lives.
struct Video {
    Video() {
#ifdef __linux__
        // Asked all the same, the window systems' libraries print complaints of their own.
        const bool named = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (!named) failToOpen("there is no display");
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failToOpen(SDL_GetError());
    }
    ~Video() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// Without a display SDL falls back on a driver that shows nothing.
    bool isBlind() const {
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
    }
};

}  // namespace

struct Display::State {
    void openWindow(const std::string& title, bool fullscreen);
    void choosePainter();
    void present();

    std::optional<Video> video;
    std::shared_ptr<SDL_Window> window;
    std::shared_ptr<SDL_Renderer> renderer;
    std::optional<RendererPainter> accelerated;
    std::optional<SoftwarePainter> software;
    SDL_Texture* softwareFrame = nullptr;  ///< dies with the renderer
    CanvasStacks stacks;
};

void Display::State::openWindow(const std::string& title, bool fullscreen) {
    if (video.emplace().isBlind()) failToOpen("there is no display");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window.reset(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, flags),
        SDL_DestroyWindow);
    if (!window) failToOpen(SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), kWidth / 4, kHeight / 4);

    SDL_Renderer* made = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!made) made = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (!made) failToOpen(SDL_GetError());
    renderer.reset(made, SDL_DestroyRenderer);
}

void Display::State::choosePainter() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    if (info.flags & SDL_RENDERER_ACCELERATED) {
        accelerated.emplace(renderer);
        return;
    }
    software.emplace(kDesignSize);
    softwareFrame =
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (!softwareFrame) failToOpen(SDL_GetError());
    SDL_SetTextureScaleMode(softwareFrame, SDL_ScaleModeLinear);
}

void Display::State::present() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    const Transform toPixels = letterBox(width, height);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    if (accelerated) {
        paintScene(*accelerated, toPixels, stacks);
    } else {
        const PixelRect box = pixelsOf(toPixels.bounds({{}, kDesignSize}));
        const SDL_Rect place{box.x, box.y, box.width, box.height};
        SDL_UpdateTexture(softwareFrame, nullptr, software->surface().pixels, software->surface().pitch);
        SDL_RenderCopy(renderer.get(), softwareFrame, nullptr, &place);
    }
    SDL_RenderPresent(renderer.get());
}

Display::Display() : _state(std::make_unique<State>()) {}

Display::~Display() = default;

std::unique_ptr<Display> Display::offscreen() {
    std::unique_ptr<Display> display{new Display};
    display->_state->software.emplace(kDesignSize);
    return display;
}

std::unique_ptr<Display> Display::window(const std::string& title, bool fullscreen) {
    std::unique_ptr<Display> display{new Display};
    display->_state->openWindow(title, fullscreen);
    display->_state->choosePainter();
    return display;
}

void Display::drawFrame() {
    if (_state->software) paintScene(*_state->software, letterBox(kWidth, kHeight), _state->stacks);
    if (_state->window) _state->present();
}

Vec2 Display::toDesign(int windowX, int windowY) const {
    return windowBox().inverse().apply({windowX, windowY});
}

Vec2 Display::toWindow(Vec2 design) const {
    return windowBox().apply(design);
}

Transform Display::windowBox() const {
    int width = kWidth, height = kHeight;
    if (_state->window) SDL_GetWindowSize(_state->window.get(), &width, &height);
    return letterBox(width, height);
}

Color Display::pixel(int x, int y) const {
    Color color = kBlack;
    if (!_state->software || x < 0 || x >= kWidth || y < 0 || y >= kHeight) return color;
    const SDL_Surface& surface = _state->software->surface();
    SDL_GetRGB(rowOf(surface, kHeight - 1 - y)[x], surface.format, &color.r, &color.g, &color.b);
    return color;
}

bool Display::savePng(const std::filesystem::path& path) const {
    if (!_state->software) return false;
    const Surface picture{SDL_ConvertSurfaceFormat(&_state->software->surface(), SDL_PIXELFORMAT_RGB24, 0)};
    return picture && IMG_SavePNG(picture.get(), path.c_str()) == 0;
}

}  // namespace vorpa
