#pragma once

#include <array>
#include <vector>

#include "Classes/Core/Countdown.h"
#include "Classes/Store/VipBadges.h"
#include "Classes/Widgets/SellingPopup.h"

namespace vorpa {

class BasePayoutMoney;
class Button;
class Label;

/// The chip store: six packages with their chips, bonus and VIP points, the quick bonus every quarter of an hour and
/// the way to the daily bonus wheel. On the way out it may show one timed offer a run.
class Shop : public SellingPopup {
public:
    static constexpr int kPackageCount = 6;

    Shop() : SellingPopup({.purchaseKind = "coin"}) {}

    void onNodeLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void touchClose(Node* sender = nullptr) override;
    /// Every answer brings the player's record.
    void requestSuccess() override;

private:
    void receivedAnswer() override;
    void purchaseCompleted() override;
    void showPackages();
    void payQuickBonus();
    void showBanner(const ServerValue& event);

    void touchChip(Node* sender);
    void purchaseChip();
    void touchQuickBonus();
    void touchVorpaBonus();
    void vorpaBonusEnd();
    /// While the daily wheel's flow runs, the store shows only its shade, so that its frame does not stick out
    /// around the wheel and the popups that follow it.
    void stepBackFor(const Node& wheel);
    void updateDailyBonus();
    void openClosingOffer() const;

    std::array<Ref<Node>, kPackageCount> _selectNodes;
    VipBadges _vipBadges;
    std::array<Ref<Button>, kPackageCount> _chipButtons;
    std::array<Ref<BasePayoutMoney>, kPackageCount> _chipLabels;
    std::array<Ref<BasePayoutMoney>, kPackageCount> _chipBonusLabels;
    std::array<Ref<BasePayoutMoney>, kPackageCount> _chipVipBonusLabels;
    Ref<Node> _eventNode;
    Ref<Node> _vorpaBonus;
    Ref<Node> _vorpaBonusWaitNode;  ///< in the wheel's place while it is not due
    Ref<Label> _vorpaBonusWaitLabel;
    Ref<Button> _quickBonusButton;
    Ref<Label> _quickLeftTimeLabel;

    int _selectedChip = kPackageCount - 1;
    Countdown _quickBonusWait;
    Countdown _vorpaBonusWait;
    bool _dailyWheelOpen = false;
    std::vector<Ref<Node>> _steppedBack;
};

}  // namespace vorpa
