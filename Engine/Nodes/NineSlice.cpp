/*
 * Splits the frame into a three-by-three grid and draws each piece over the matching cell of the
 * content rectangle. One set of cuts per axis holds the edges both in picture pixels and in node
 * units, so the borders keep their size while the middle slices stretch.
 */
#include "Engine/Nodes/NineSlice.h"

#include <algorithm>

namespace vorpa {

namespace {

/// The four edges of the three slices along one axis, in the picture and in the node.
struct Cuts {
    std::array<int, 4> picture;
    std::array<float, 4> node;

    Cuts(float firstInset, float lastInset, int pictureLength, float nodeLength) {
        // At least one pixel is left to stretch.
        const int first = static_cast<int>(std::clamp<float>(firstInset, 0, pictureLength - 1));
        const int last = static_cast<int>(std::clamp<float>(lastInset, 0, pictureLength - 1 - first));
        // A node shorter than its two borders squeezes both alike and leaves the middle empty: 30
        // and 30 in a length of 40 give a squeeze of 2/3 and node edges 0, 20, 20, 40.
        const float squeeze = first + last > nodeLength ? nodeLength / (first + last) : 1;
        picture = {0, first, pictureLength - last, pictureLength};
        node = {0, first * squeeze, nodeLength - last * squeeze, nodeLength};
    }

    int pictureLength(int slice) const { return picture[slice + 1] - picture[slice]; }
    float nodeLength(int slice) const { return node[slice + 1] - node[slice]; }
};

}  // namespace

void NineSlice::draw(Canvas& canvas, const DrawState& state) {
    const PixelRect& area = frame().area;
    // An empty picture would give std::clamp an upper bound below its lower one.
    if (area.isEmpty() || Rect{{}, contentSize()}.isEmpty()) return;
    const Size third{area.width / 3, area.height / 3};
    const auto [left, bottom, right, top] =
        _insets.value_or(std::array{third.width, third.height, third.width, third.height});
    const Cuts across{left, right, area.width, contentSize().width};
    const Cuts up{bottom, top, area.height, contentSize().height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Rows count from the bottom but pixels from the top: with cuts at 0, 30, 60 and 90,
            // row 0 starts at pixel 90 - 30 = 60.
            const PixelRect piece{across.picture[column], area.height - up.picture[row + 1],
                                  across.pictureLength(column), up.pictureLength(row)};
            const Rect place{{across.node[column], up.node[row]}, {across.nodeLength(column), up.nodeLength(row)}};
            drawPiece(canvas, state, frame().cropped(piece), place);
        }
    }
}

}  // namespace vorpa
