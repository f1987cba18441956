#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// The temple's counter of free spins: its number in figures of its own left of the caption, which says "spin" for
/// one spin left and for none.
class ViridiReDazovirBonusIndicator : public BaseBonusIndicator {
public:
    static constexpr float kCountScale = 1.25F;
    static constexpr float kSwollenScale = 2.5F;
    static constexpr Seconds kSwellTime = 0.5;

    bool isSingular(int count) const override { return count <= 1; }
    void onNodeLoaded() override;
    /// The number swells to twice its size and back, as the wheel's award of spins comes down to it.
    void swellCount();
    const Node& countLabel() const { return *_count; }

private:
    Ref<Node> _count;
};

}  // namespace vorpa
