#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// The manor's counter of free spins: the number in its own figures, left of the caption.
class DazevazAdivivivBonusIndicator : public BaseBonusIndicator {
public:
    void onNodeLoaded() override;
};

}  // namespace vorpa
