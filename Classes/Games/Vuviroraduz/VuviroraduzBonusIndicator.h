#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// Shows the free spins left as pictures of sheriff's badges.
class VuviroraduzBonusIndicator : public BaseBonusIndicator {
public:
    VuviroraduzBonusIndicator() : BaseBonusIndicator("Vuviroraduz_v2/gun_spin_") {}
};

}  // namespace vorpa
