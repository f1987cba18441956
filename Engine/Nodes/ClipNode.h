#pragma once

#include <optional>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// Shows its children, and lets them be touched, only inside a rectangle that moves and scales with it.
class ClipNode : public Node {
public:
    ClipNode() = default;
    explicit ClipNode(const Rect& clipRect) : _clipRect(clipRect) {}

    /// In the node's own coordinates; the content's box until it is set.
    Rect clipRect() const { return _clipRect.value_or(Rect{{}, contentSize()}); }
    void setClipRect(const Rect& rect) { _clipRect = rect; }

    bool passesTouchToChildren(Vec2 world) const override;

protected:
    void drawWithChildren(Canvas& canvas, const DrawState& state) override;

private:
    std::optional<Rect> _clipRect;
};

}  // namespace vorpa
