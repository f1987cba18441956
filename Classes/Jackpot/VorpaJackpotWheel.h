#pragma once

#include <array>
#include <optional>

#include "Classes/Widgets/BasePopup.h"
#include "Classes/Widgets/Wheel.h"

namespace vorpa {

class BasePayoutMoney;
class Button;
class Label;

/// The jackpot wheels, one for each ticket tier, played with tickets. Segment 0 of each is its tier's jackpot.
class VorpaJackpotWheel : public BasePopup {
public:
    static constexpr const char* kLayout = "res/VorpaJackpotWheel/VorpaJackpotWheel.lytb";
    static constexpr int kKinds = 3;

    /// Shows the gold wheel.
    void showWheel();
    void showUIWithState();

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void requestSuccess() override;
    void requestFailed() override;
    void touchClose(Node* sender = nullptr) override;

    int wheelKind = 0;  ///< 0 bronze, 1 silver, 2 gold

private:
    enum Request { kSpin = 0, kInformation = 1 };

    void touchSpin();
    void touchUpgrade();
    void touchDowngrade();
    void touchBig() { openWinners(true); }
    void touchRecent() { openWinners(false); }
    void openWinners(bool biggest);
    void postSpin(bool again);
    void againSpin();
    void showVorpaJackpotAgainPopup();
    /// The lobby's jackpot tile was touched again: the open wheel takes every touch.
    void showAniStart() { listenToTouches(); }
    void setSpinButtonsEnabled(bool enabled);
    void countPrize(Chips from);

    // The spin and what follows it.
    void spinWheel();
    void checkPin();
    void showSpinWin(Chips win);
    void popWinLabel(Chips win);
    void playJackpotEffect(int index, const ServerValue& spin);
    void endSpin();
    /// Marks the segment under the pin and says what the spin paid, or clears both.
    void showLanding(std::optional<Chips> paid);

    std::array<Ref<Node>, kKinds> _wheels;
    std::array<Ref<Node>, kKinds> _titles;
    std::array<Ref<Button>, kKinds> _spinButtons;
    Ref<Button> _rightSilverButton;
    Ref<Button> _rightGoldButton;
    Ref<Button> _leftBronzeButton;
    Ref<Button> _leftSilverButton;
    Ref<Node> _jackpotPin;
    Ref<Node> _spinButton;
    Ref<BasePayoutMoney> _winMoneyLabel;
    Ref<BasePayoutMoney> winAmountLabel;
    Ref<Node> _landingMark;
    Ref<Label> _paidLabel;
    Wheel* activeWheel = nullptr;
    std::array<Wheel, kKinds> _spinningWheels;
    bool isSpinning = false;
    bool canOfferAgain = false;

    // The pin flaps against the pegs as the wheel passes them.
    bool isSettling = false;
    float pinThreshold = 0;
    int settleStep = 0;
};

}  // namespace vorpa
