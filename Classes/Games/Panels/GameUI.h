#pragma once

#include "Engine/Scene/Node.h"
#include "Rules/Chips.h"

namespace vorpa {

class GameBottomUI;
class GameLeftUI;
class GameRightUI;
class GameSelectBetUI;

/// The control panels around every machine's reels. The machine calls them; they answer only by events.
class GameUI : public Node {
public:
    static constexpr const char* kLayout = "res/IngameUi/GameUI.lytb";
    /// The count of auto spins that is shown as "∞".
    static constexpr int kEndlessSpins = 9999;

    // The bottom panel.

    void setWinMoneyString(Chips amount);
    /// Switches between the win of a spin and the total of free spins, and zeroes both.
    void setWinMoneyNode(bool total);
    void decreaseWinMoney(bool total);
    void setBetMoneyString(Chips totalBet);
    /// Shows the stored line bet times the lines, here and in the chooser.
    void showBetMoneyString(int factor = 1);
    void setSpinCount(int count);
    void setSpinCountVisible(bool visible);
    void setBottomVisible(bool visible);

    // The right panel.

    /// Slides the spin button in, or out in favour of the stop button, which starts disabled.
    void setRightVisible(bool visible);
    void enableRightSpinStopBtn(bool enable);
    void setSelectSpinCountVisible(bool visible);
    void hideSpeedButton();

    // The bet chooser.

    void setSelectBetVisible(bool visible);
    /// For machines whose chooser steps through the line bet beside the total.
    void setShowsLineBet(bool shows);
    Chips enableMaxTotalBet() const;
    void setTotalBet(Chips total);
    void setTotalBet(Chips total, int factor);
    bool isEnableLineBet(Chips lineBet) const;

    // What the panels' buttons do.

    void touchSpin();
    void touchSpinStop();
    void touchBet();
    void touchDoneBet();
    void onFast();
    void onSuperFast();
    void offFast();

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    /// Keeps the bet chooser shut during a spin or a bonus.
    bool isBetLocked = false;

private:
    Ref<GameBottomUI> _bottomUI;
    Ref<GameRightUI> _rightUI;
    Ref<GameSelectBetUI> _betUI;
    Ref<GameLeftUI> _leftUI;
    Ref<Node> _tournamentUI;
};

}  // namespace vorpa
