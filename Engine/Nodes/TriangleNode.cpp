/*
 * Collects vertices in the order added, three to a triangle, and hands the whole list to the
 * canvas in one call.
 */
#include "Engine/Nodes/TriangleNode.h"

namespace vorpa {

void TriangleNode::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    _vertices.insert(_vertices.end(), {a, b, c});
}

void TriangleNode::draw(Canvas& canvas, const DrawState& state) {
    canvas.fillTriangles(_vertices, state.toWorld, state.tint);
}

}  // namespace vorpa
