#include "Engine/Graphics/SampledRows.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace vorpa {

SampledRows::SampledRows(int width, int height, std::size_t pictures, std::size_t rows)
    : _width(static_cast<std::size_t>(width)),
      _height(height),
      // Left uninitialised, the memory is only taken from the system as rows are kept in it.
      _pixels(new std::uint32_t[rows * _width]),
      _freeSlots(rows),
      _pictures(pictures) {
    std::iota(_freeSlots.rbegin(), _freeSlots.rend(), 0);
    for (Picture& picture : _pictures) {
        picture._owner = this;
        picture._rows.reserve(static_cast<std::size_t>(height));
    }
    _drawn.reserve(pictures * 4);
    _drawnBefore.reserve(pictures * 4);
}

bool SampledRows::same(const Way& one, const Way& other) {
    return std::memcmp(&one, &other, sizeof one) == 0;
}

SampledRows::Picture* SampledRows::find(const Way& way, std::uint64_t digest, const PixelRect& rows) {
    if (_drawn.size() < _drawn.capacity()) _drawn.push_back(digest);
    for (Picture& picture : _pictures) {
        if (picture._digest == digest && !picture._rows.empty() && same(picture._way, way)) {
            picture._drawn = true;
            return &picture;
        }
    }
    if (!std::ranges::binary_search(_drawnBefore, digest)) return nullptr;
    return keep(way, digest, rows);
}

SampledRows::Picture* SampledRows::keep(const Way& way, std::uint64_t digest, const PixelRect& rows) {
    const int top = std::max(0, rows.y), bottom = std::min(_height, rows.y + rows.height);
    if (top >= bottom || static_cast<std::size_t>(bottom - top) > _freeSlots.size()) return nullptr;
    const auto spare = std::ranges::find_if(_pictures, [](const Picture& picture) { return picture._rows.empty(); });
    if (spare == _pictures.end()) return nullptr;
    spare->_way = way;
    spare->_digest = digest;
    spare->_top = top;
    spare->_drawn = true;
    for (int y = top; y < bottom; ++y) {
        spare->_rows.push_back({_freeSlots.back(), 0, -1});
        _freeSlots.pop_back();
    }
    return &*spare;
}

void SampledRows::endFrame() {
    for (Picture& picture : _pictures) {
        if (!picture._drawn) {
            for (const Picture::Row& row : picture._rows)
                _freeSlots.push_back(row.slot);
            picture._rows.clear();
        }
        picture._drawn = false;
    }
    std::ranges::sort(_drawn);
    std::swap(_drawn, _drawnBefore);
    _drawn.clear();
}

}  // namespace vorpa
