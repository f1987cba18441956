#pragma once

#include <string>

#include "Classes/Games/BaseBonusIndicator.h"

namespace vorpa {

class BasePayoutMoney;

/// A counter of free spins whose count is drawn in a machine's digit sheet, in its member "spinNum".
class DigitBonusIndicator : public BaseBonusIndicator {
public:
    DigitBonusIndicator(std::string sheet, std::string framePrefix)
        : _sheet(std::move(sheet)), _framePrefix(std::move(framePrefix)) {}

    void setSpinCount(int count) override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

private:
    std::string _sheet;
    std::string _framePrefix;
    Ref<BasePayoutMoney> _spinNum;
};

}  // namespace vorpa
