/*
 * Keeps sampled rows in one fixed buffer, shared out as a stretch for each kept picture; an entry
 * without rows is free. In each frame `find` comes first, then `keep` for a way that was also
 * drawn in the frame before, and `endFrame` once no band uses the rows any more. When entries or
 * room run out, `keep` returns null and the caller samples as usual.
 */
#include "Engine/Graphics/SampledRows.h"

#include <algorithm>
#include <cstring>

namespace vorpa {

SampledRows::SampledRows(int height, std::size_t pictures, std::size_t pixels)
    : _height(height),
      _size(pixels),
      // Left uninitialised, the memory is only taken from the system as rows are kept in it.
      _pixels(new std::uint32_t[pixels]),
      _pictures(pictures) {
    for (Picture& picture : _pictures) {
        // Pictures point back here, so this object must stay where it was built.
        picture._owner = this;
        picture._rows.reserve(static_cast<std::size_t>(height));
    }
    _keeping.reserve(pictures);
    _drawn.reserve(pictures * 4);
    _drawnBefore.reserve(pictures * 4);
}

bool SampledRows::same(const Way& one, const Way& other) {
    return std::memcmp(&one, &other, sizeof one) == 0;
}

SampledRows::Picture* SampledRows::find(const Way& way, std::uint64_t digest) {
    // A miss is noted too, which lets `drewBefore` recognise the way in the next frame.
    note(digest);
    for (Picture& picture : _pictures) {
        if (picture._digest == digest && !picture._rows.empty() && same(picture._way, way)) {
            picture._drawn = true;
            return &picture;
        }
    }
    return nullptr;
}

SampledRows::Picture* SampledRows::keep(const Way& way, std::uint64_t digest, const PixelRect& rows, int widest) {
    const int top = std::max(0, rows.y), bottom = std::min(_height, rows.y + rows.height);
    if (top >= bottom || widest <= 0) return nullptr;
    const auto spare = std::ranges::find_if(_pictures, [](const Picture& picture) { return picture._rows.empty(); });
    if (spare == _pictures.end()) return nullptr;
    const auto width = static_cast<std::size_t>(widest);
    const std::optional<std::size_t> first = findRoom(static_cast<std::size_t>(bottom - top) * width);
    if (!first) return nullptr;
    spare->_way = way;
    spare->_digest = digest;
    spare->_top = top;
    spare->_first = *first;
    spare->_width = width;
    spare->_drawn = true;
    // A count of -1 makes `row` sample on first use.
    spare->_rows.assign(static_cast<std::size_t>(bottom - top), {0, -1});
    return &*spare;
}

std::optional<std::size_t> SampledRows::findRoom(std::size_t size) {
    _keeping.clear();
    for (const Picture& picture : _pictures) {
        if (!picture._rows.empty()) _keeping.push_back(&picture);
    }
    // The gaps only show in buffer order. With 0 to 100 and 300 to 400 kept, 150 pixels fit at
    // 100, but 250 must go to 400.
    std::ranges::sort(_keeping, {}, &Picture::_first);
    std::size_t free = 0;
    for (const Picture* picture : _keeping) {
        if (picture->_first - free >= size) return free;
        free = picture->_first + picture->size();
    }
    if (_size - free >= size) return free;
    return std::nullopt;
}

void SampledRows::endFrame() {
    for (Picture& picture : _pictures) {
        if (!picture._drawn) picture._rows.clear();
        picture._drawn = false;
    }
    // `drewBefore` searches by halves, so the digests must be sorted before the swap.
    std::ranges::sort(_drawn);
    std::swap(_drawn, _drawnBefore);
    _drawn.clear();
}

}  // namespace vorpa
