#pragma once

#include <bitset>
#include <span>
#include <vector>

#include "Engine/Nodes/TriangleNode.h"

namespace vorpa {

/// Draws the forty pay lines of five reels by itself, as coloured bands, for a machine that has no overlay.
class LineDrawer : public TriangleNode {
public:
    static constexpr int kLineCount = 40;

    LineDrawer();

    /// Loads the lines' paths; until then there is nothing to draw.
    void prepare();
    void hideAllLines();
    /// Lines are counted from 0.
    void drawLine(int line);

private:
    void fillLine(std::span<const Vec2> path, Color color);

    std::vector<std::vector<Vec2>> _linePoints;
    std::bitset<kLineCount> _lineVisible;
};

}  // namespace vorpa
