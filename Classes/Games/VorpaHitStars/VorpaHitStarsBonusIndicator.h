#pragma once

#include "Classes/Games/DigitBonusIndicator.h"

namespace vorpa {

/// The free spins left of the star machine, in the digits of its jackpots.
class VorpaHitStarsBonusIndicator : public DigitBonusIndicator {
public:
    VorpaHitStarsBonusIndicator()
        : DigitBonusIndicator("VorpaHitStars/vorpa_hit_stars_jackpot.plist", "vorpa_hit_stars_jackpot_") {}
};

}  // namespace vorpa
