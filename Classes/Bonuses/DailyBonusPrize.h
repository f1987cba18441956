#pragma once

#include "Rules/Chips.h"

namespace vorpa {

/// The parts of a Vorpa bonus, as the daily wheels' answer gives them, with the VIP part in chips.
struct DailyBonusPrize {
    Chips rouletteWin = 0;
    Chips levelBonus = 0;
    Chips respinBonus = 0;
    Chips friendsBonus = 0;
    Chips vipBonus = 0;
    Chips totalBonus = 0;
};

}  // namespace vorpa
