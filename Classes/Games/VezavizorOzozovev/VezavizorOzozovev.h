#pragma once

#include "Classes/Games/GridSlot.h"

namespace vorpa {

/// The pot beside the grid, as the server tells it spin by spin.
enum class PotState { None = 0, Lost = 1, Won = 2 };

/// Doubloon Cove: three by three cells of sea treasure, six jackpots by the count of doubloons, and a chest of gold
/// beside the grid that grows with the bets. When a spin offers it, the chest glows while the reels stop, and after the
/// spin it is brought in and opened: it pays all its gold, or none and keeps it. It has no free spins.
class VezavizorOzozovev : public GridSlot {
public:
    static const MachineDescription kDescription;
    static const GridLook kLook;

    VezavizorOzozovev() : GridSlot(kDescription, kLook) {}

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    Chips potMoney() const { return _potMoney; }
    /// 0 to 3, by the pot's size in total bets.
    int potStage() const { return _potStage; }
    PotState potState() const { return _potState; }
    /// From the pot's offer until its show is over.
    bool isPotShowing() const { return _isPotShowing; }

protected:
    Ref<BaseIcon> makeIcon(rules::Symbol symbol) override;
    void prepare() override;
    void startSpin() override;
    void receivedGameResult() override;
    void playReelStopEffect(int column) override;
    void bonusProcessing() override;
    void changedBet(const BetChange& change) override;
    void resumeFromEntry(const ServerValue& gameInfo) override;

private:
    void showPot();
    void showPotSign();
    void liftPotSign();
    void startPotEvent();
    void openPot();
    void showPotResult();
    void payPot();
    void collectPot();
    void finishPot();
    void setIconsVisible(bool visible);

    Ref<Node> _potAnimation;
    Ref<Node> _reelEffect;
    Ref<Node> _potAppearance;
    Ref<Node> _potOpenEffect;
    Ref<Node> _potResultEffect;
    Ref<BasePayoutMoney> _potMoneyLabel;
    Ref<Node> _iconDarkLayer;

    Chips _potMoney = 0;
    /// The entry told the pot, and a bet change redraws it.
    bool _isPotToldAtEntry = false;
    Chips _potWinMoney = 0;
    PotState _potState = PotState::None;
    int _potStage = 0;
    int _lastPotStage = 0;
    bool _isPotShowing = false;
    /// A large pot's big win has been raised, and the pot is paid once its popup closes.
    bool _isPotWinPending = false;
};

}  // namespace vorpa
