#pragma once

#include "Classes/Widgets/ChipFlight.h"

namespace vorpa {

/// Twenty coins that burst out of a pot, fall away to both sides and then fly to the balance.
class CollectPotBonusChipEffect : public ChipFlight {
public:
    CollectPotBonusChipEffect(Chips amount, Vec2 startPoint) : ChipFlight(amount, startPoint) {}

    /// `startPoint` is in scene coordinates.
    static void start(Chips amount, Vec2 startPoint);

private:
    Action path(int index) const override;
    Action shrinking(int index) const override;
};

}  // namespace vorpa
