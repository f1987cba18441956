#pragma once

#include "Classes/Games/BaseSlot.h"

namespace vorpa {

/// Forty lines in the west. In free spins the middle reel holds wilds that multiply by 1, 2, 4 or 8, whose factors
/// add up in a run, and every free spin begins with a shootout before its result.
class Vuviroraduz : public BaseSlot {
public:
    static const MachineDescription kDescription;

    Vuviroraduz() : BaseSlot(kDescription) {}

protected:
    void checkGameResult() override;
    void showWinningIcon(BaseIcon& icon) override;
    void raisePopups() override;
    void startBonusIn() override;

private:
    void startGunShotAnimation();
    void endWyattAnimation();
    /// Before free spins, each reel shows five of one symbol of the free-spin strips, and the middle one wilds.
    void reshuffleReels();

    Ref<Node> _wyatt;
    Ref<Node> _gunslinger;
};

}  // namespace vorpa
