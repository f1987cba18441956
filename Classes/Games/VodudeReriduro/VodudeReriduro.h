#pragma once

#include "Classes/Games/BaseSlot.h"
#include "Rules/HeldCells.h"

namespace vorpa {

class HoldingReels;

/// Forty lines of pumpkins without a wild. In paid spins a bomb on the first, middle or last reel turns itself and
/// its cross into the pumpkin that the server's "bomb" names, unless "extraBonus" is 1, when everything dances
/// instead. In free spins every rainbow pumpkin that lands is locked, and the reels spin again by themselves, each two
/// cells on, until no new one comes or every cell is locked; the server's win pays the end of that chain.
class VodudeReriduro : public BaseSlot {
public:
    static const MachineDescription kDescription;

    VodudeReriduro() : BaseSlot(kDescription) {}

    HoldingReels& holdingReels() const;

protected:
    std::unique_ptr<Reels> makeReels() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void receivedGameResult() override;
    void checkGameResult() override;
    void showWin(Chips win) override;
    rules::SymbolSet undimmedInCycle() const override;
    bool lightsInCycle() const override { return !_isExtraBonus; }
    void checkAutoSpin() override;
    void prepareBonusMode() override;

private:
    // The bombs of a paid spin.
    void explodeBombs();
    void blastAround(rules::Cell bomb, const std::string& colour);
    void turnIntoTarget(BaseIcon& icon, const std::string& colour) const;

    // The rainbow chain of a free spin.
    void lockRainbows();
    void lock(rules::Cell cell);

    /// Of the last paid spin's answer.
    int _bombTarget = 0;
    bool _isExtraBonus = false;
    /// The free spin's chain, from its first landing, and the step that the reels have landed on.
    rules::RespinChain _chain;
    std::size_t _chainStep = 0;
};

}  // namespace vorpa
