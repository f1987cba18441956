#pragma once

#include "Engine/Scene/Node.h"

namespace vorpa {

/// The fangs and the bat that bite a bonus wild out of its disguise, over one cell of the bonus reels.
class DovedezBiteEffect : public Node {
public:
    static constexpr Seconds kDuration = 1.5;

    void init() override;
    /// Plays once at `at`, and hides itself.
    void bite(Vec2 at);
    bool isBiting() const { return isVisible(); }

private:
    Ref<Node> _bite;
};

}  // namespace vorpa
