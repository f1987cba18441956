#pragma once

#include "Engine/Scene/Layer.h"

namespace vorpa {

/// A layer filled with its colour.
class ColorLayer : public Layer {
public:
    ColorLayer() = default;
    /// The alpha of `color` becomes the opacity.
    explicit ColorLayer(Color color);

protected:
    void draw(Canvas& canvas, const DrawState& state) override;
};

}  // namespace vorpa
