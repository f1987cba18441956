#pragma once

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Games/BaseSlot.h"

namespace vorpa {

/// Hansel and Gretel turn wild side by side, and in free spins a pot of candy turns its candy wild.
class VeridaDerOdaver : public BaseSlot {
public:
    static const MachineDescription kDescription;

    VeridaDerOdaver() : BaseSlot(kDescription) {}

protected:
    void receivedGameResult() override;
    void checkGameResult() override;
    rules::Window prepareCalculateWinMoney() const override;
    void raisePopups() override;
    std::string fiveOfAKindImagePathWithValue(rules::Symbol symbol) const override;
    void prepareNormalMode() override;

private:
    void makeCookieWithPot();
    bool findPotCookie();
    bool findVeridaDerOdaver();
    void removePot();

    Ref<BaseIcon> _potIcon;
    /// Which candy the pot holds, 0 to 3; another number for none.
    int _pot = -1;
};

class VeridaDerOdaverBonusIndicator : public BaseBonusIndicator {
public:
    VeridaDerOdaverBonusIndicator() : BaseBonusIndicator("res/VeridaDerOdaver/age_spin_") {}
};

}  // namespace vorpa
