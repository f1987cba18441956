#pragma once

#include "Classes/Games/BaseSlot.h"
#include "Rules/Machines/DuduDodaVavo.h"

namespace vorpa {

class CascadeReels;

/// Five columns of three gems that cascade: after a spin the gems fall out and new ones drop in, the winning gems
/// blast and the gems above fall into their places while new ones drop from the strips, and each winning step after
/// the first raises a multiplier up to x10. The client shows each step's win, worked out from the strips as the server
/// does, and pays the server's total. It has no free spins and no speed modes.
class DuduDodaVavo : public BaseSlot {
public:
    static const MachineDescription kDescription;

    DuduDodaVavo() : BaseSlot(kDescription) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onExit() override;

    /// The winning steps of the spin so far.
    int comboCount() const { return _comboCount; }
    /// What the steps have shown so far, multiplied.
    Chips spinWinMoney() const { return _spinWinMoney; }

protected:
    void prepare() override;
    std::unique_ptr<Reels> makeReels() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void startSpin() override;
    /// The chain's first step comes a fixed while after the answer, once its gems have landed.
    void receivedGameResult() override;
    void playReelStopEffect(int) override {}
    void updateScatterInfoWhileSpinningWithCol(int) override {}
    void checkGameResult() override;
    /// One step of the chain, or its end.
    void continueCheckGameResult() override;
    void raisePopups() override;

private:
    CascadeReels& gems() const;
    void stopSwirl();
    void showStep(const rules::CascadeStep& step);
    void announceMultiplier();
    void showStepWin();
    void blast(const rules::CascadeStep& step);
    void finishChain();

    Ref<Node> _gemsUI;
    Ref<Node> _multiplyProgress;
    Ref<Node> _multiplyResult;

    int _comboCount = 0;
    Chips _spinWinMoney = 0;
    int _swirlSound = 0;
};

}  // namespace vorpa
