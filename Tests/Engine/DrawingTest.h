#pragma once

#include <SDL2/SDL_image.h>

#include "Engine/Graphics/Display.h"
#include "Engine/Graphics/PackedPixels.h"
#include "Engine/Graphics/Pixels.h"
#include "Tests/Support/EngineTest.h"

namespace vorpa {

inline void PrintTo(const Color& color, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.r, color.g, color.b, color.a);
}

MATCHER_P(Looks, color, testing::PrintToString(color)) {
    return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b)}) <= 3;
}

/// The engine with a screen to look at, and pictures to put on it.
class DrawingTest : public EngineTest {
protected:
    static constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kClear{0, 0, 0, 0};

    /// Writes a PNG of square blocks of colour, given row by row from the top.
    void writePicture(std::string_view name, const std::vector<std::vector<Color>>& blocks, int side = 10) const {
        ASSERT_EQ(IMG_SavePNG(blocksOf(blocks, side).get(), (packaged.path() / name).c_str()), 0);
    }

    /// Writes the same picture as the bake would.
    void writeBaked(std::string_view name, const std::vector<std::vector<Color>>& blocks, int side = 10) const {
        constexpr auto kFormat = SDL_PIXELFORMAT_ARGB8888;
        const Surface argb{SDL_ConvertSurfaceFormat(blocksOf(blocks, side).get(), kFormat, 0)};
        SDL_PremultiplyAlpha(argb->w, argb->h, kFormat, argb->pixels, argb->pitch, kFormat, argb->pixels, argb->pitch);
        writeFile(name, packed::pack(static_cast<std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch / 4));
    }

    void writeFile(std::string_view name, std::string_view bytes) const {
        ASSERT_TRUE(writeFileAtomically(packaged.path() / name, bytes));
    }

    /// Adds `node` with its lower left corner at `corner`.
    template <class T>
    static T* put(const Ref<T>& node, Vec2 corner, Node& parent = scene()) {
        node->setAnchor(kAnchorCorner);
        node->setPosition(corner);
        return parent.addChild(node);
    }

    /// Draws a frame and looks at a pixel of it.
    Color colorAt(int x, int y) {
        display->drawFrame();
        return display->pixel(x, y);
    }

    static void tap(Vec2 place) {
        director().touchBegan(place);
        director().touchEnded(place);
    }

    std::unique_ptr<Display> display = Display::offscreen();

private:
    static Surface blocksOf(const std::vector<std::vector<Color>>& blocks, int side) {
        const int columns = blocks[0].size(), rows = blocks.size();
        Surface surface{SDL_CreateRGBSurfaceWithFormat(0, columns * side, rows * side, 32, SDL_PIXELFORMAT_RGBA32)};
        for (int i = 0; i < rows * columns; ++i) {
            const SDL_Rect block{i % columns * side, i / columns * side, side, side};
            const Color color = blocks[i / columns][i % columns];
            SDL_FillRect(surface.get(), &block, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        }
        return surface;
    }
};

}  // namespace vorpa
