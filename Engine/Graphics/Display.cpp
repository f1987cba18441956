#include "Engine/Graphics/Display.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <SDL_image.h>
#include <SDL_opengl.h>
#include <fmt/core.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Engine/Director.h"
#include "Engine/Graphics/SoftwarePainter.h"
#include "Engine/Graphics/Texture.h"

namespace vorpa {

namespace {

constexpr int kWidth = static_cast<int>(kDesignSize.width);
constexpr int kHeight = static_cast<int>(kDesignSize.height);
/// A window's frame that takes longer to paint on one thread, or shared out, has the next one shared out.
constexpr double kSlowFrameMs = 6;
constexpr double kSlowSharedFrameMs = 2;
/// What the graphics libraries that draw on the processor call themselves.
constexpr std::string_view kSoftwareDrivers[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"};

/// Maps design points to the largest centred box of their shape in a target whose y points down.
Transform letterBox(int width, int height) {
    const float scale = std::min(width / kDesignSize.width, height / kDesignSize.height);
    const Vec2 margin{std::floor((width - kWidth * scale) / 2), std::floor((height - kHeight * scale) / 2)};
    return {{scale, 0}, {0, -scale}, {margin.x, height - margin.y}};
}

/// Lists the pictures that a frame draws, and draws nothing.
class PictureCollector : public Painter {
public:
    void drawPicture(const SpriteFrame& frame, const Transform&, Color, Blend) override {
        textures.push_back(frame.texture.get());
    }
    void fillRect(const PixelRect&, Color) override {}
    void fillTriangles(std::span<const Vertex>) override {}
    void setClip(const PixelRect&) override {}

    std::vector<Texture*> textures;
};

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
    void present();
    /// Paints the frame in memory. A window's frame is shared out among the worker threads only while frames are
    /// slow to paint alone: sharing costs the processor a fifth more, which a screen at rest need not pay.
    void paint();
    /// Puts the rows of the frame painted in memory that changed, or all of it, on the window.
    void showPainted();
    /// The first frame of a scene decodes every picture that it shows at once, side by side on the processor's cores,
    /// rather than one after another as the painter meets them.
    void decodeNewScene();

    std::optional<Video> video;
    std::shared_ptr<SDL_Window> window;
    std::shared_ptr<SDL_Renderer> renderer;  ///< of a window drawn by its graphics card
    std::optional<RendererPainter> accelerated;
    std::optional<SoftwarePainter> software;
    bool windowIsStale = true;  ///< whether the window may show other pixels than the frame in memory
    std::vector<SDL_Rect> shownRows;
    CanvasStacks stacks;
    const Scene* paintedScene = nullptr;
    std::int64_t paintedSceneChange = -1;
};

namespace {

/// A renderer that a graphics card draws for, rather than the processor drawing it through a graphics library.
bool drawsOnCard(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
    const std::string_view driver = info.name;
    if (!driver.starts_with("opengl")) return true;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name) return true;
    const std::string_view card = name;
    return !std::ranges::any_of(kSoftwareDrivers, [&](std::string_view soft) { return card.find(soft) != card.npos; });
}

}  // namespace

void Display::State::openWindow(const std::string& title, bool fullscreen) {
    if (video.emplace().isBlind()) failToOpen("there is no display");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window.reset(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, flags),
        SDL_DestroyWindow);
    if (!window) failToOpen(SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), kWidth / 4, kHeight / 4);

    // A window's own surface goes straight to the window system, never through a graphics library.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
                   SDL_DestroyRenderer);
    if (renderer && drawsOnCard(renderer.get())) {
        accelerated.emplace(renderer);
        return;
    }
    // Where a graphics library draws on the processor, as on a machine without a graphics card, the game's own
    // painter is several times cheaper: it lays down only the rows that changed, and the window takes only those.
    renderer.reset();
    if (!SDL_GetWindowSurface(window.get())) failToOpen(SDL_GetError());
    software.emplace(kDesignSize);
    shownRows.reserve(kDesignSize.height);
}

void Display::State::paint() {
    const auto start = std::chrono::steady_clock::now();
    paintScene(*software, letterBox(kWidth, kHeight), stacks);
    if (!window) return;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    software->shareOut(took.count() > (software->sharesOut() ? kSlowSharedFrameMs : kSlowFrameMs));
}

void Display::State::present() {
    if (!accelerated) return showPainted();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    paintScene(*accelerated, letterBox(width, height), stacks);
    SDL_RenderPresent(renderer.get());
}

void Display::State::showPainted() {
    const std::span<const PixelRect> changed = software->changedRows();
    if (changed.empty() && !windowIsStale) return;
    SDL_Surface* target = SDL_GetWindowSurface(window.get());
    if (!target) return;
    SDL_Surface* frame = &software->surface();
    const PixelRect box = pixelsOf(letterBox(target->w, target->h).bounds({{}, kDesignSize}));
    SDL_Rect place{box.x, box.y, box.width, box.height};
    if (box.width != kWidth || box.height != kHeight || windowIsStale) {
        if (windowIsStale) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        const bool scales = box.width != kWidth || box.height != kHeight;
        if (!scales || SDL_SoftStretchLinear(frame, nullptr, target, &place) != 0) {
            SDL_BlitScaled(frame, nullptr, target, &place);
        }
        SDL_UpdateWindowSurface(window.get());
        windowIsStale = false;
        return;
    }
    shownRows.clear();
    for (const PixelRect& rows : changed) {
        SDL_Rect source{0, rows.y, kWidth, rows.height};
        SDL_Rect shown{box.x, box.y + rows.y, kWidth, rows.height};
        SDL_BlitSurface(frame, &source, target, &shown);
        shownRows.push_back({box.x, box.y + rows.y, kWidth, rows.height});
    }
    SDL_UpdateWindowSurfaceRects(window.get(), shownRows.data(), static_cast<int>(shownRows.size()));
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
    return display;
}

void Display::drawOnOneThread(bool alone) {
    if (_state->software) _state->software->shareOut(!alone);
}

void Display::showWhole() {
    _state->windowIsStale = true;
}

void Display::State::decodeNewScene() {
    const Director& game = director();
    if (game.runningScene() == paintedScene && game.sceneChanges() == paintedSceneChange) return;
    paintedScene = game.runningScene();
    paintedSceneChange = game.sceneChanges();
#if defined(__GLIBC__)
    // The scene before has let go of its pictures, whose pages the heaps of the threads that decoded them would keep.
    malloc_trim(0);
#endif
    PictureCollector collector;
    paintScene(collector, letterBox(kWidth, kHeight), stacks);
    Texture::decodeTogether(collector.textures);
}

void Display::drawFrame() {
    _state->decodeNewScene();
    Texture::startDecodingLater();
    if (_state->software) _state->paint();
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
