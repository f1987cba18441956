#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// Shows the free spins left as pictures of hearts.
class VevidoDezuzarBonusIndicator : public BaseBonusIndicator {
public:
    VevidoDezuzarBonusIndicator() : BaseBonusIndicator("VevidoDezuzar_v2/lovely_spin_") {}
};

}  // namespace vorpa
