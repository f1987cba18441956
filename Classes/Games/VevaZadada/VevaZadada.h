#pragma once

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Games/BaseSlot.h"

namespace vorpa {

/// The circus machine at a frog's pond, which hides the lines when free spins begin and has music for their end.
class VevaZadada : public BaseSlot {
public:
    static const MachineDescription kDescription;

    VevaZadada() : BaseSlot(kDescription) {}
};

class VevaZadadaBonusIndicator : public BaseBonusIndicator {
public:
    VevaZadadaBonusIndicator() : BaseBonusIndicator("VevaZadada_v2/frog_spin_") {}
};

}  // namespace vorpa
