#pragma once

#include <string_view>

#include "Classes/Widgets/BasePopup.h"
#include "Classes/Widgets/Navigation.h"

namespace vorpa {

class BasePayoutMoney;
class Button;
class Label;
class SpecialBonusButton;

/// The special-bonus hub, and the base of its three games. Moving between them cross-fades: the new popup fades in
/// over the old one, which fades out and goes.
class SpecialBonus : public BasePopup {
public:
    static constexpr const char* kWheelOfLuckLayout = "res/Popup/wheel_of_luck.lytb";
    static constexpr const char* kRedOrBlueLayout = "res/Popup/red_or_blue.lytb";

    void onEnter() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    /// Not while the popup fades in.
    void touchClose(Node* sender = nullptr) override;

    virtual void fadeInPopup();
    virtual void fadeOutPopup();
    bool isFading() const { return _isFading; }

protected:
    /// Opens another special popup, which fades in, and fades this one out.
    void handOverTo(std::string_view layout);
    void touchBack() { handOverTo(layouts::kSpecialBonus); }
    /// A game's win: counts it up, fades it, and flies it to the balance after `beforeCoins`.
    void payOut(BasePayoutMoney& label, Chips win, std::function<void()> beforeCoins);
    /// Once a game is over: what it paid, and how long until the next `round`, counted down from `waitLeft`.
    void showOutcome(Chips win, std::string_view round, int (*waitLeft)());
    /// The hub has the entries; a game has none.
    bool isHub() const { return _btnEarnChips != nullptr; }

private:
    void fadeInAnimationEnd();
    void animateEntries(std::string_view timeline);
    void touchEarnChips();
    void touchWheelOfLuck() { handOverTo(kWheelOfLuckLayout); }
    void touchRedOrBlue() { handOverTo(kRedOrBlueLayout); }
    void touchPlayDailyWin() { handOverTo(layouts::kDailyStamp); }

    Ref<SpecialBonusButton> _btnEarnChips;
    Ref<SpecialBonusButton> _btnPlayDailyWin;
    Ref<SpecialBonusButton> _btnWheelOfLuck;
    Ref<SpecialBonusButton> _btnRedOrBlue;
    Ref<Button> _btnWheelOfLuck2;
    Ref<Button> _btnRedOrBlue2;
    Ref<Label> _outcomeLabel;
    bool _isFading = false;
};

}  // namespace vorpa
