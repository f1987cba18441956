#pragma once

#include "Classes/Bonuses/SpecialBonus.h"
#include "Classes/Widgets/Wheel.h"
#include "Rules/SpecialBonuses.h"

namespace vorpa {

class Label;

/// One spin of a ten-segment wheel for a bet of chips, every six hours. The server picks the segment and the win.
class WheelOfLuck : public SpecialBonus {
public:
    static constexpr int kSegmentDegrees = 360 / rules::kLuckSegmentCount;

    void onEnter() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void requestSuccess() override;
    void requestFailed() override { _isSpinning = false; }
    void touchClose(Node* sender = nullptr) override;
    void fadeOutPopup() override;

    /// The bet that the player's level and balance suggest.
    static Chips defaultBet(int level, Chips balance);

private:
    /// Nothing shows the list of bets.
    void touchBet() {}
    void touchBetAmount(Node* sender);
    void touchSpin();
    void touchBackWhenIdle();
    void showBet();
    void shareTopPrize();

    Ref<Node> _betList;
    Ref<Node> _wheel;
    Wheel _luckWheel;
    Ref<Node> _wheelDeco;
    Ref<Node> _betButton;
    Ref<Node> _spinButton;
    Ref<Node> _spinButtonEffect;
    Ref<Label> _betMoneyLabel;
    Ref<BasePayoutMoney> _payoutBMLabel;
    Chips _bet = 10'000;
    bool _isSpinning = false;
    bool _isSpun = false;
};

}  // namespace vorpa
