#pragma once

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Games/BaseSlot.h"

namespace vorpa {

/// A circus with a wild that multiplies a line, and free spins that give back the spins that win nothing.
class Ridide : public BaseSlot {
public:
    static const MachineDescription kDescription;

    Ridide() : BaseSlot(kDescription) {}
};

class CircusBonusIndicator : public BaseBonusIndicator {
public:
    CircusBonusIndicator() : BaseBonusIndicator("Circus_v2/circus_spin_") {}
};

}  // namespace vorpa
