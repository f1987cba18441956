#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// Shows the free spins left as pictures. A count without one keeps the picture that is shown.
class VodudeReriduroBonusIndicator : public BaseBonusIndicator {
public:
    VodudeReriduroBonusIndicator() : BaseBonusIndicator("VodudeReriduro_v2/age_spin_") {}
};

}  // namespace vorpa
