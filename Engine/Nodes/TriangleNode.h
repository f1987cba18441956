#pragma once

#include "Engine/Graphics/Canvas.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

/// Coloured triangles in the node's own coordinates.
class TriangleNode : public Node {
public:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) { addTriangle({a, color}, {b, color}, {c, color}); }
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void clear() { _vertices.clear(); }
    /// Three a triangle.
    const std::vector<Vertex>& vertices() const { return _vertices; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    std::vector<Vertex> _vertices;
};

}  // namespace vorpa
