/*
 * Binds the layout's "spinNum" label, or adds a label of its own where the layout gave none, and
 * writes the spin count into it. The label gets its digits' sheet before setSpinsLeftText() runs,
 * so the order in onNodeLoaded() matters.
 */
#include "Classes/Games/DuveroveruzOrera/DuveroveruzOreraBonusIndicator.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

bool DuveroveruzOreraBonusIndicator::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    return MemberBinder{name, node}("spinNum", _spinNum) ||
           BaseBonusIndicator::onAssignMemberVariable(target, name, node);
}

void DuveroveruzOreraBonusIndicator::onNodeLoaded() {
    BaseBonusIndicator::onNodeLoaded();
    if (!_spinNum) _spinNum = addChild(create<BasePayoutMoney>());
    _spinNum->setOptions("DuveroveruzOrera/vorpa_hit_stars_jackpot.plist", "vorpa_hit_stars_jackpot_", false);
    setSpinsLeftText();
}

void DuveroveruzOreraBonusIndicator::setSpinCount(int count) {
    _spinNum->setBasicNumber(count);
}

}  // namespace vorpa
