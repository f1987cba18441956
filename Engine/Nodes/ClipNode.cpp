/*
 * Confines children to the clip rectangle: touches are tested in local coordinates, while drawing
 * is clipped to the transformed rectangle's bounds.
 */
#include "Engine/Nodes/ClipNode.h"

#include "Engine/Graphics/Canvas.h"

namespace vorpa {

bool ClipNode::passesTouchToChildren(Vec2 world) const {
    return clipRect().contains(toLocal(world));
}

void ClipNode::drawWithChildren(Canvas& canvas, const DrawState& state) {
    canvas.pushClip(state.toWorld.bounds(clipRect()));
    if (!canvas.isClippedAway()) Node::drawWithChildren(canvas, state);
    canvas.pop();
}

}  // namespace vorpa
