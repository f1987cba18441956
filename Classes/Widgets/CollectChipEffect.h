#pragma once

#include "Classes/Widgets/ChipFlight.h"

namespace vorpa {

/// Seven coins that fly to the balance one after another: `CollectChipEffect::start(chips, {565, 30})`.
class CollectChipEffect : public ChipFlight {
public:
    CollectChipEffect(Chips amount, Vec2 startPoint) : ChipFlight(amount, startPoint) {}

    /// `startPoint` is in scene coordinates.
    static void start(Chips amount, Vec2 startPoint);

private:
    Action path(int index) const override;
    Action shrinking(int index) const override;
};

}  // namespace vorpa
