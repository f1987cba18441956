/*
 * Shows the strikes at the dragon as marks. The machine passes its running total to `setHitCount`,
 * which sets every mark anew, so calls need no order.
 */
#include "Classes/Games/DazariZuru/DazariZuruBonusIndicator.h"

#include "Engine/Layout/Binders.h"

namespace vorpa {

void DazariZuruBonusIndicator::prepare() {
    setHitCount(0);
}

void DazariZuruBonusIndicator::setHitCount(int count) {
    const bool isCounted = count >= 1 && count <= std::ssize(_hits);
    for (int mark = 0; mark < std::ssize(_hits); ++mark) {
        // A layout may lack a mark. A count of 2 shows places 0 and 1, "_hit3" and "_hit2".
        if (_hits[mark]) _hits[mark]->setVisible(isCounted && mark < count);
    }
}

bool DazariZuruBonusIndicator::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    if (BaseBonusIndicator::onAssignMemberVariable(target, name, node)) return true;
    // The first strike lights "_hit3" and the last "_hit1".
    return MemberBinder{name, node}("_hit3", _hits[0])("_hit2", _hits[1])("_hit1", _hits[2]);
}

}  // namespace vorpa
