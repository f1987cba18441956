#pragma once

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Widgets/BaseBMLabel.h"

namespace vorpa {

/// The manor's counter of free spins: the number in its own figures, left of the caption, which fades through black
/// to its new value.
class DazevazAdivivivBonusIndicator : public BaseBonusIndicator {
public:
    static constexpr Seconds kFadeTime = 0.5;

    void onNodeLoaded() override;
    void setSpinCount(int count) override;

    const BaseBMLabel& countLabel() const { return *_count; }

private:
    Ref<BaseBMLabel> _count;
};

}  // namespace vorpa
