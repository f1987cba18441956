#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// Shows the free spins left as pictures of ice.
class ZezadivEzeBonusIndicator : public BaseBonusIndicator {
public:
    ZezadivEzeBonusIndicator() : BaseBonusIndicator("ZezadivEze_v2/age_spin_") {}
};

}  // namespace vorpa
