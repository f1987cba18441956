#pragma once

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class BasePayoutMoney;

/// The quick bonus just collected, part by part, over the store. It goes by itself and lets touches through.
class QuickBonusResult : public BasePopup {
public:
    void onNodeLoaded() override;
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

    // Set by the opener.
    int regularBonus = 0;
    int levelBonus = 0;
    int vipBonus = 0;
    int totalBonus = 0;

private:
    void afterProcessing();

    Ref<BasePayoutMoney> _regularBonusLabel;
    Ref<BasePayoutMoney> _levelBonusLabel;
    Ref<BasePayoutMoney> _vipBonusLabel;
    Ref<BasePayoutMoney> _totalBonusLabel;
};

}  // namespace vorpa
