#pragma once

#include <array>
#include <optional>

#include "Engine/Nodes/Sprite.h"

namespace vorpa {

/// A picture that stretches to its content size while its corners keep their shape.
class NineSlice : public Sprite {
public:
    using Sprite::Sprite;

    /// The borders that do not stretch; a third of the picture each until they are set.
    void setInsets(float left, float bottom, float right, float top) { _insets = {left, bottom, right, top}; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    std::optional<std::array<float, 4>> _insets;
};

}  // namespace vorpa
