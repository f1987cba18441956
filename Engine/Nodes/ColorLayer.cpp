/*
 * Fills the content box with the tint handed to `draw`, not with its own colour directly.
 */
#include "Engine/Nodes/ColorLayer.h"

#include "Engine/Graphics/Canvas.h"

namespace vorpa {

ColorLayer::ColorLayer(Color color) {
    setColor(color);
    setOpacity(color.a);
}

void ColorLayer::draw(Canvas& canvas, const DrawState& state) {
    canvas.fillRect({{}, contentSize()}, state.toWorld, state.tint);
}

}  // namespace vorpa
