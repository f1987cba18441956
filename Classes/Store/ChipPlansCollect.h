#pragma once

#include <string>

#include "Classes/Widgets/BasePopup.h"
#include "Rules/Chips.h"

namespace vorpa {

class BasePayoutMoney;

/// Hands out the day's chips of a plan that the player has bought. It claims them as it opens, and the collect button
/// flies them to the balance once the server has paid.
class ChipPlansCollect : public BasePopup {
public:
    void onNodeLoaded() override;
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void touchMenu1(Node* sender = nullptr) override;
    void requestSuccess() override;
    void requestFailed() override;
    void requestRejected() override { requestFailed(); }

    // Set by the opener.
    int planKind = 0;  ///< 0 the 5.99 plan, 1 the 34.99 plan
    int dayCount = 0;
    Chips chipAmount = 0;

private:
    enum class Claim { Waiting, Paid, Failed };

    void collect();

    Ref<BasePayoutMoney> _dayLabel;
    Ref<BasePayoutMoney> _balanceLabel;
    Ref<Node> _5_99_PlansSprite;
    Ref<Node> _34_99_PlansSprite;
    Ref<Node> _daySprite;
    Ref<Node> _daysSprite;

    Claim _claim = Claim::Waiting;
    bool _collectTapped = false;
};

}  // namespace vorpa
