#pragma once

#include "Engine/Nodes/Sprite.h"

namespace vorpa {

/// A picture that is uncovered from left to right, or from the bottom up.
class ProgressBar : public Sprite {
public:
    enum class Direction { Rightwards, Upwards };

    using Sprite::Sprite;

    /// Kept within 0 to 100.
    void setPercent(float percent);
    void setDirection(Direction direction) { _direction = direction; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    float _percent = 0;
    Direction _direction = Direction::Rightwards;
};

}  // namespace vorpa
