#pragma once

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

class BasePayoutMoney;

/// The spins left of the wheel's turn, in the star machine's digits, with a caption for one and for several.
class DuveroveruzOreraBonusIndicator : public BaseBonusIndicator {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;
    /// Plain digits, without separators.
    void setSpinCount(int count) override;

private:
    Ref<BasePayoutMoney> _spinNum;
};

}  // namespace vorpa
