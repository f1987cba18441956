#pragma once

#include "Classes/Games/BaseSlot.h"
#include "Classes/Games/CountJackpotLabels.h"
#include "Classes/Widgets/Wheel.h"
#include "Rules/Machines/DuveroveruzOrera.h"

namespace vorpa {

class Button;
class DuveroveruzOreraBonusResult;

/// Tycoon Turn: three reels that pay their middle row, a top hat that is wild and, three of them, wins the shared
/// jackpot by the bet, and a spin symbol on each reel that brings a turn of the wheel of fortune behind the reels.
class DuveroveruzOrera : public BaseSlot {
public:
    static const MachineDescription kDescription;
    /// The request tag of the wheel's turn.
    static constexpr int kWheelTag = 2;
    /// They open before any other, the jackpot first.
    static constexpr GamePopup kJackpotPopup{10};
    static constexpr GamePopup kMaxPopup{11};

    DuveroveruzOrera();

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onEnter() override;

    /// The wheel's spin button, while it waits for the player.
    Button* waitingButton() const override;
    const Wheel& wheel() const { return _wheel; }
    DuveroveruzOreraBonusResult& resultPanel() const { return *_bonusWheelResultPopup; }
    /// The reels and their frame, which slide away while the wheel plays.
    const Node& machinePanel() const { return *_machineUi; }
    const CountJackpotLabels& jackpot() const { return _jackpots; }
    const BasePayoutMoney& jackpotLabel() const { return *_jackpotLabel; }
    int jackpotCount() const { return _jackpotCount; }

protected:
    void prepare() override;
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void receivedGameResult() override;
    void continueCheckGameResult() override;
    rules::SymbolSet undimmedInCycle() const override;
    void raiseBigWin(Chips win) override;
    void checkAutoSpin() override;
    void startBonusIn() override;
    void finishBonusRun(bool showsTotal) override;
    void bonusOutAnimationEnded() override;
    void resumeFromEntry(const ServerValue& gameInfo) override;
    std::vector<std::string> payTableLabels() const override;
    void changedBet(const BetChange& change) override;

private:
    void touchBonusSpinIn();
    void askForTheTurn();
    void startSpinBonusWheel(const ServerValue& answer);
    void showWheelResult(int segment, Chips win);
    void endWheel();

    BonusRound _wheelRound{*this, kWheelTag, "game"};
    CountJackpotLabels _jackpots{rules::kDuveroveruzOreraJackpots, {.countsUpFirst = true, .onTimer = false}};
    Wheel _wheel;
    Ref<Button> _bonusInBtn;
    Ref<Node> _bonusInBtnLight;
    Ref<DuveroveruzOreraBonusResult> _bonusWheelResultPopup;
    Ref<Node> _bonusWheel;
    Ref<Node> _machineUi;
    Ref<BasePayoutMoney> _jackpotLabel;
    Ref<Node> _machineAnimationNode;

    int _jackpotCount = 0;
    /// From the end of the entry until the spin button is tapped.
    bool _waitsForTap = false;
    /// From the wheel's result until its run has ended, through the popups of its win.
    bool _isEndingWheel = false;
};

}  // namespace vorpa
