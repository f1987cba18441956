#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Engine/Graphics/SpriteFrame.h"

namespace vorpa {

/// The rows of scaled or turned pictures as they were sampled, kept while a picture is drawn the same way frame after
/// frame, as a glow that only brightens and fades is, or a scaled cabinet under turning reels: its rows are then
/// copied or blended rather than sampled again, to the same bits.
///
/// The painter asks for each picture once a frame, on its own thread; the bands of rows then take and fill the rows of
/// their own side by side. All the room is set aside at the start, so that keeping rows allocates nothing.
class SampledRows {
public:
    /// What the samples of a picture depend on.
    struct Way {
        std::uint64_t serial;  ///< of the texture
        PixelRect area;        ///< on the texture
        Transform toPixels;
        int left;  ///< the columns of the surface that are sampled
        int width;
    };

    /// The rows kept for one picture drawn one way.
    class Picture {
    public:
        /// The samples of the surface's row `y` and the column where they start, found by `sample` the first time.
        template <class Sample>
        std::pair<std::span<const std::uint32_t>, int> row(int y, Sample&& sample) {
            const auto index = static_cast<std::size_t>(y - _top);
            Row& kept = _rows[index];
            const std::span room{_owner->_pixels.get() + _first + index * _width, _width};
            if (kept.count < 0) {
                const auto [samples, left] = sample(room);
                kept.left = static_cast<std::int16_t>(left);
                kept.count = static_cast<std::int16_t>(samples.size());
            }
            return {room.first(static_cast<std::size_t>(kept.count)), kept.left};
        }
        /// Whether the surface's row `y` is kept.
        bool holds(int y) const { return y >= _top && y < _top + static_cast<int>(_rows.size()); }

    private:
        friend class SampledRows;
        struct Row {
            std::int16_t left;
            std::int16_t count;  ///< of samples, or -1 before they are taken
        };

        std::size_t size() const { return _rows.size() * _width; }

        SampledRows* _owner = nullptr;
        Way _way{};
        std::uint64_t _digest = 0;
        int _top = 0;
        std::vector<Row> _rows;  ///< none while the picture keeps nothing
        std::size_t _first = 0;  ///< of its pixels
        std::size_t _width = 0;  ///< of each of its rows
        bool _drawn = false;     ///< this frame
    };

    /// Room for `pictures` pictures and `pixels` pixels in all, on a surface `height` rows high.
    SampledRows(int height, std::size_t pictures, std::size_t pixels);

    /// The rows kept for a picture drawn `way`, which `digest` stands for, if they are kept already, or null.
    Picture* find(const Way& way, std::uint64_t digest);
    /// Whether a picture was drawn the way that `digest` stands for in the frame before.
    bool drewBefore(std::uint64_t digest) const { return std::ranges::binary_search(_drawnBefore, digest); }
    /// Keeps the surface's `rows` of a picture drawn `way`, none of them more than `widest` samples long, if there is
    /// room, or returns null. Rows kept for a picture are sampled as a band comes to them.
    Picture* keep(const Way& way, std::uint64_t digest, const PixelRect& rows, int widest);
    /// Notes a picture drawn the way that `digest` stands for, whose rows this frame does not lay down.
    void note(std::uint64_t digest) {
        if (_drawn.size() < _drawn.capacity()) _drawn.push_back(digest);
    }
    /// Gives up the rows of the pictures that this frame did not lay down.
    void endFrame();

private:
    /// The first of `size` pixels that no picture keeps, or none.
    std::optional<std::size_t> findRoom(std::size_t size);
    static bool same(const Way& one, const Way& other);

    int _height;
    std::size_t _size;
    std::unique_ptr<std::uint32_t[]> _pixels;  ///< untouched until rows are kept in them
    std::vector<Picture> _pictures;
    std::vector<const Picture*> _keeping;     ///< the pictures that keep pixels, in their order, while room is found
    std::vector<std::uint64_t> _drawn;        ///< digests of this frame's ways
    std::vector<std::uint64_t> _drawnBefore;  ///< and of the frame before's, in order
};

}  // namespace vorpa
