#pragma once

#include "Classes/Widgets/RespinOffer.h"

namespace vorpa {

/// Sells one more spin of the Vorpa bonus wheels. However the offer goes, it ends the bonus flow as it leaves.
class DailyBonusRespinPopup : public RespinOffer {
public:
    static constexpr const char* kLayout = "res/Popup/vorpa_respin.lytb";
    static constexpr int kPurchaseTag = 1234;

    DailyBonusRespinPopup()
        : RespinOffer({.purchaseKind = "daily_bonus_respin", .requestTag = kPurchaseTag},
                      {"Vorpa_Bonus_Wheel_Respin", 0.99f, "daily_bonus_respin"}) {}

    void onExit() override;

private:
    void startSpin() const override;
};

}  // namespace vorpa
