#pragma once

#include "Classes/Widgets/SellingPopup.h"

namespace vorpa {

class BasePayoutMoney;

/// Sells one more spin of the Vorpa bonus wheels. Once the server has the purchase, new wheels open by themselves.
/// However the offer goes, it ends the bonus flow as it leaves.
class DailyBonusRespinPopup : public SellingPopup {
public:
    static constexpr const char* kLayout = "res/Popup/vorpa_respin.lytb";
    static constexpr int kPurchaseTag = 1234;

    DailyBonusRespinPopup() : SellingPopup({.purchaseKind = "daily_bonus_respin", .requestTag = kPurchaseTag}) {}

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void touchMenu1(Node* sender = nullptr) override;

private:
    void purchaseCompleted() override;

    Ref<BasePayoutMoney> _vipPointLabel;
};

}  // namespace vorpa
