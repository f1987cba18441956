/*
 * Draws the share of the picture that the percentage uncovers, cropping the frame and shortening
 * the target by the same ratio so that nothing is stretched.
 */
#include "Engine/Nodes/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace vorpa {

void ProgressBar::setPercent(float percent) {
    // NaN fails the comparison and so becomes 0.
    _percent = percent > 0 ? std::min(percent, 100.f) : 0;
}

void ProgressBar::draw(Canvas& canvas, const DrawState& state) {
    const PixelRect& area = frame().area;
    const bool isUpwards = _direction == Direction::Upwards;
    // Whole pixels only: 25% of a width of 50 is 12.5 and shows 13.
    const auto shown = static_cast<int>(std::lround((isUpwards ? area.height : area.width) * _percent / 100));
    // This also returns for a picture without pixels, before the divisions by its size.
    if (shown == 0) return;
    if (isUpwards) {
        // The picture's rows run from the top, and the node's from the bottom.
        const Size size{contentSize().width, contentSize().height * shown / area.height};
        return drawPiece(canvas, state, frame().cropped({0, area.height - shown, area.width, shown}), {{}, size});
    }
    const Size size{contentSize().width * shown / area.width, contentSize().height};
    drawPiece(canvas, state, frame().cropped({0, 0, shown, area.height}), {{}, size});
}

}  // namespace vorpa
