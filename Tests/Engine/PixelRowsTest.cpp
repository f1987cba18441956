#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Engine/Graphics/PixelRows.h"

namespace vorpa {

namespace {

/// A picture's area of scattered colours, inside a surface whose pixels around it would show in a sample that strayed.
class ScaledRows : public testing::Test {
protected:
    ScaledRows() : surface(SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_ARGB8888)) {
        std::mt19937 random(7);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x)
                rowOf(*surface, y)[x] = random();
        }
    }

    /// A sample worked out a pixel at a time: each column of two rows mixed down, then the two mixtures across.
    std::uint32_t sampleAlone(std::int64_t x, std::int64_t y) const {
        const std::int64_t lastX = std::int64_t{area.width - 1} << 16, lastY = std::int64_t{area.height - 1} << 16;
        x = std::clamp<std::int64_t>(x, 0, lastX);
        y = std::clamp<std::int64_t>(y, 0, lastY);
        const int left = static_cast<int>(x >> 16) + area.x, top = static_cast<int>(y >> 16) + area.y;
        const int right = left + (x < lastX), bottom = top + (y < lastY);
        const int across = static_cast<int>(x >> 8 & 0xff), down = static_cast<int>(y >> 8 & 0xff);
        const auto mix = [](int from, int to, int weight) { return (from * 256 + (to - from) * weight) >> 8; };
        std::uint32_t sample = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const auto channel = [&](int px, int py) {
                return static_cast<int>(rowOf(*surface, py)[px] >> shift & 0xff);
            };
            const int onLeft = mix(channel(left, top), channel(left, bottom), down);
            const int onRight = mix(channel(right, top), channel(right, bottom), down);
            sample |= static_cast<std::uint32_t>(mix(onLeft, onRight, across)) << shift;
        }
        return sample;
    }

    Surface surface;
    PixelRect area{3, 2, 29, 17};
};

TEST_F(ScaledRows, ComeOutAsEachSampleWorkedOutAlone) {
    struct Case {
        Vec2 start, stride;
        std::size_t count;
    };
    const Case cases[] = {
        {{0.3f, 5.7f}, {1.11f, 0}, 26},     // squeezed, to the last column
        {{0.5f, 16.9f}, {0.4f, 0}, 71},     // stretched, on the last row
        {{0.5f, 9.5f}, {0.4f, 0}, 71},      // another row sampled alike, where the samples fall as they did
        {{0.5f, 9.5f}, {0.45f, 0}, 71},     // alike but for its stride
        {{28.8f, 3.2f}, {-1.3f, 0}, 22},    // mirrored
        {{0.5f, 4.5f}, {0.7f, 0}, 40},      // on the middle of a row
        {{0.2f, 8.1f}, {1.9f, 0}, 15},      // squeezed nearly by half
        {{1.0f, 1.0f}, {0.6f, 0.45f}, 30},  // turned
    };
    // Where the samples of upright rows fall is kept from each row to the next, with room for some rows and not others.
    SampledColumns plan(64);
    for (const Case& shown : cases) {
        // Room for the columns mixed or not, which takes another way through the row.
        for (const std::size_t room : {std::size_t{64}, std::size_t{2}}) {
            std::vector<std::uint32_t> row(shown.count), scratch(room);
            sampleRow(*surface, area, shown.start, shown.stride, row, scratch, nullptr, &plan);
            const auto fixed = [](float value) { return std::llround(value * 65536); };
            for (std::size_t i = 0; i < row.size(); ++i) {
                const auto n = static_cast<std::int64_t>(i);
                const std::uint32_t expected = sampleAlone(fixed(shown.start.x - 0.5f) + n * fixed(shown.stride.x),
                                                           fixed(shown.start.y - 0.5f) + n * fixed(shown.stride.y));
                ASSERT_EQ(row[i], expected)
                    << "from " << shown.start.x << "," << shown.start.y << " by " << shown.stride.x << ","
                    << shown.stride.y << ", sample " << i << ", room " << room;
            }
        }
    }
}

TEST_F(ScaledRows, ThroughAShortcutComeOutAsEachSampleWorkedOutAlone) {
    // White seen through each pixel's own alpha, as rays of light are drawn before they are tinted, and rows each of
    // one colour, as a payline's are along its length.
    const auto grey = [](std::uint32_t random, int, int) { return random % 256 * 0x01010101u; };
    const auto rowsAlike = [](std::uint32_t, int, int y) { return static_cast<std::uint32_t>(y * 0x0b0d1113u); };
    struct Case {
        Vec2 start, stride;
        std::size_t count;
    };
    const Case cases[] = {
        {{1.0f, 1.0f}, {0.6f, 0.45f}, 30},     // turned, across the middle
        {{28.9f, 16.8f}, {-0.7f, -0.3f}, 41},  // from the last column and row back to the first
        {{0.2f, 0.3f}, {0.35f, 0.9f}, 19},     // steep, to the last row
        {{27.5f, 0.5f}, {-1.8f, 1.1f}, 5},     // squeezed and mirrored, fewer than eight
        {{20.5f, 8.5f}, {0.9f, 0.2f}, 24},     // out past the last column within eight
        {{3.5f, 2.5f}, {-0.4f, -0.5f}, 16},    // out before the first row and column within eight
        {{0.5f, 16.9f}, {0.4f, 0}, 71},        // upright, with no room to mix its rows first
    };
    for (const auto& [paint, name] : {std::pair{+grey, "grey"}, {+rowsAlike, "rows alike"}}) {
        std::mt19937 random(3);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x)
                rowOf(*surface, y)[x] = paint(random(), x, y);
        }
        const std::unique_ptr<Shortcuts> shortcuts = Shortcuts::of(*surface);
        ASSERT_TRUE(shortcuts) << name;
        for (const Case& shown : cases) {
            std::vector<std::uint32_t> row(shown.count), scratch(2);
            sampleRow(*surface, area, shown.start, shown.stride, row, scratch, shortcuts.get());
            const auto fixed = [](float value) { return std::llround(value * 65536); };
            for (std::size_t i = 0; i < row.size(); ++i) {
                const auto n = static_cast<std::int64_t>(i);
                const std::uint32_t expected = sampleAlone(fixed(shown.start.x - 0.5f) + n * fixed(shown.stride.x),
                                                           fixed(shown.start.y - 0.5f) + n * fixed(shown.stride.y));
                ASSERT_EQ(row[i], expected) << name << " from " << shown.start.x << "," << shown.start.y << " by "
                                            << shown.stride.x << "," << shown.stride.y << ", sample " << i;
            }
        }
    }
    // One pixel of a colour of its own, in a row of another, leaves no shortcut.
    rowOf(*surface, 5)[7] = 0x80ff8080;
    EXPECT_FALSE(Shortcuts::of(*surface));
}

/// A pixel laid over another through a tint, a channel at a time.
std::uint32_t blendedAlone(std::uint32_t source, std::uint32_t target, Color tint) {
    const auto weight = [](int channel) { return channel + (channel >> 7); };
    const int tints[] = {tint.b, tint.g, tint.r, tint.a};
    const auto channel = [](std::uint32_t pixel, int index) { return static_cast<int>(pixel >> (8 * index) & 0xff); };
    const auto shown = [&](int index) {
        return tint == kWhite ? channel(source, index) : channel(source, index) * weight(tints[index]) >> 8;
    };
    std::uint32_t blended = 0;
    for (int index = 0; index < 4; ++index) {
        const int back = channel(target, index);
        const int under = tint.a == 0 ? back : back * (256 - weight(shown(3))) >> 8;
        blended |= static_cast<std::uint32_t>(std::min(255, shown(index) + under)) << (8 * index);
    }
    return blended;
}

TEST(BlendedRows, ComeOutAsEachPixelBlendedAlone) {
    // Runs of opaque, clear and translucent pixels, long and short, across groups of eight and of thirty-two, and
    // pixels brighter than their alpha, as light baked into a picture is, which stop at full.
    std::vector<std::uint32_t> source;
    std::mt19937 random(11);
    struct Run {
        int count, alpha, brightest;
    };
    const Run runs[] = {{40, 255, 255}, {36, 0, 0}, {13, 128, 128}, {5, 255, 255},
                        {70, 255, 255}, {3, 0, 0},  {9, 40, 40},    {19, 90, 255}};
    for (const auto& [count, alpha, brightest] : runs) {
        for (int i = 0; i < count; ++i) {
            const auto channel = [&] { return static_cast<std::uint32_t>(random() % (brightest + 1)); };
            source.push_back(static_cast<std::uint32_t>(alpha) << 24 | channel() << 16 | channel() << 8 | channel());
        }
    }
    std::vector<std::uint32_t> back(source.size());
    for (std::uint32_t& pixel : back)
        pixel = random() | 0xff000000;
    for (const Color tint : {kWhite, Color{100, 150, 200, 200}, Color{60, 120, 180, 0}}) {
        std::vector<std::uint32_t> target = back;
        blendRow(source, target.data(), tint);
        for (std::size_t i = 0; i < source.size(); ++i)
            ASSERT_EQ(target[i], blendedAlone(source[i], back[i], tint)) << "pixel " << i << ", tint alpha " << +tint.a;
    }
    // A fill lays its colour as white pixels seen through it.
    for (const Color color : {Color{255, 255, 255, 255}, Color{40, 90, 250, 255}, Color{70, 30, 20, 100}}) {
        std::vector<std::uint32_t> target = back;
        fillRow(target.data() + 1, target.size() - 1, color);
        for (std::size_t i = 1; i < target.size(); ++i)
            ASSERT_EQ(target[i], blendedAlone(0xffffffff, back[i], color)) << "pixel " << i << ", alpha " << +color.a;
    }
}

}  // namespace

}  // namespace vorpa
