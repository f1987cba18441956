#pragma once

#include "Classes/Games/DigitBonusIndicator.h"

namespace vorpa {

/// The spins left, in the star machine's digits that the wheel machine's package carries.
class DuveroveruzOreraBonusIndicator : public DigitBonusIndicator {
public:
    DuveroveruzOreraBonusIndicator()
        : DigitBonusIndicator("DuveroveruzOrera/vorpa_hit_stars_jackpot.plist", "vorpa_hit_stars_jackpot_") {}
};

}  // namespace vorpa
