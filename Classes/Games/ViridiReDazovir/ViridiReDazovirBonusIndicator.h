#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

/// The temple's counter of free spins: its number in figures of its own left of the caption, which says "spin" for
/// one spin left and for none.
class ViridiReDazovirBonusIndicator : public BaseBonusIndicator {
public:
    bool isSingular(int count) const override { return count <= 1; }
    void onNodeLoaded() override;
};

}  // namespace vorpa
