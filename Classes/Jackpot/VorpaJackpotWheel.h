#pragma once

#include "Classes/Core/NetworkLayer.h"

namespace vorpa {

/// The jackpot wheel, which is played with tickets.
class VorpaJackpotWheel : public NetworkLayer {
public:
    int wheelKind = 0;  ///< 0 bronze, 1 silver, 2 gold
};

}  // namespace vorpa
