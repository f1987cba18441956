#pragma once

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class BasePayoutMoney;
class Button;

/// The gift of a push message: claimed as the popup opens, and flown to the balance on collect.
class NotificationChip : public BasePopup {
public:
    void onEnter() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void requestSuccess() override;
    void requestFailed() override;
    void touchMenu1(Node* sender = nullptr) override;

private:
    Ref<BasePayoutMoney> _vipBonusLabel;
    Ref<BasePayoutMoney> _chipLabel;
    Ref<Button> _collectBtn;
    Chips giftChips = 0;
};

/// The pet's reward. Only a claim that the server grants is counted on the balance, and it is counted however the
/// popup closes.
class PetReward : public BasePopup {
public:
    static constexpr Chips kReward = 500'000;

    void onEnter() override;
    void requestSuccess() override;
    void requestFailed() override;
    void touchMenu1(Node* sender = nullptr) override;
    void close() override;

private:
    bool _granted = false;
};

/// Asks whether to open the random box now, which opens the store, and tells the server the answer.
class OpenRandomBoxPopup : public BasePopup {
public:
    static constexpr const char* kLayout = "res/Popup/randombox_open.lytb";
    enum Request { kOpen = 0, kLater = 1 };

    void onEnter() override;
    void onExit() override;
    void requestSuccess() override;
    void requestFailed() override;
    void touchMenu1(Node* sender = nullptr) override;
    void touchClose(Node* sender = nullptr) override;

private:
    bool answered = false;
    bool shopOpened = false;
};

}  // namespace vorpa
