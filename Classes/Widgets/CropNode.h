#pragma once

#include "Engine/Nodes/ClipNode.h"

namespace vorpa {

/// Cuts its children to a region in its own coordinates, inside whatever clips it in turn.
class CropNode : public ClipNode {
public:
    using ClipNode::ClipNode;

    void setClippingRegion(const Rect& region) { setClipRect(region); }

    /// Also makes the whole content the region.
    void setContentSize(Size size) override {
        ClipNode::setContentSize(size);
        setClippingRegion({{}, size});
    }
};

}  // namespace vorpa
