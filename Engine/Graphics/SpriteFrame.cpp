/*
 * Clips pixel rectangles and cuts pictures out of textures, sharing the texture rather than
 * copying its pixels.
 */
#include "Engine/Graphics/SpriteFrame.h"

#include <algorithm>

#include "Engine/Graphics/Texture.h"

namespace vorpa {

PixelRect PixelRect::intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    return {left, top, std::max(0, std::min(x + width, other.x + other.width) - left),
            std::max(0, std::min(y + height, other.y + other.height) - top)};
}

SpriteFrame SpriteFrame::whole(std::shared_ptr<Texture> texture) {
    if (!texture) return {};
    return {texture, {0, 0, texture->width(), texture->height()}};
}

// `part` is shifted into texture pixels before clipping: from an area at x 10, 20 wide, a part at
// 15, 10 wide, leaves x 25, width 5.
SpriteFrame SpriteFrame::cropped(const PixelRect& part) const {
    return {texture, area.intersection({area.x + part.x, area.y + part.y, part.width, part.height})};
}

}  // namespace vorpa
