/*
 * Binds the layout's "spinNum" node, gives it the machine's digit sheet once loaded, and writes
 * each new count to it.
 */
#include "Classes/Games/DigitBonusIndicator.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

void DigitBonusIndicator::setSpinCount(int count) {
    if (_spinNum) _spinNum->setBasicNumber(count);
}

bool DigitBonusIndicator::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    // The base class is asked only when the name is not bound here, so its own members still load.
    return MemberBinder{name, node}("spinNum", _spinNum) ||
           BaseBonusIndicator::onAssignMemberVariable(target, name, node);
}

void DigitBonusIndicator::onNodeLoaded() {
    if (_spinNum) {
        _spinNum->setOptions(_sheet, _framePrefix, false);
        _spinNum->setAnchor({0.5f, 0.5f});
    }
    BaseBonusIndicator::onNodeLoaded();
}

}  // namespace vorpa
