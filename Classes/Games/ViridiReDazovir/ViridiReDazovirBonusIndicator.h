#pragma once

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Widgets/BaseBMLabel.h"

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
    /// The number that the count shows.
    int shownCount() const;
    /// The count goes from `from` up to `count` in `time`.
    void countUp(int from, int count, Seconds time);
    const BaseBMLabel& countLabel() const { return *_count; }

private:
    Ref<BaseBMLabel> _count;
};

}  // namespace vorpa
