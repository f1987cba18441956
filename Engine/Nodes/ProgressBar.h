#pragma once

#include "Engine/Nodes/Sprite.h"

namespace vorpa {

/// A picture that is uncovered from left to right.
class ProgressBar : public Sprite {
public:
    using Sprite::Sprite;

    /// Kept within 0 to 100.
    void setPercent(float percent);

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    float _percent = 0;
};

}  // namespace vorpa
