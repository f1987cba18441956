/*
 * Keeps three marks in step with a run's hits: prepare() puts them back, and setHitCount() reaches
 * showHit(), which hides one.
 */
#include "Classes/Games/VadozOrave/VadozOraveBonusIndicator.h"

#include "Engine/Layout/Binders.h"

namespace vorpa {

void VadozOraveBonusIndicator::prepare() {
    for (const Ref<Node>& mark : _hits) {
        if (mark) mark->setVisible(true);
    }
}

void VadozOraveBonusIndicator::showHit(int hit) {
    // Hits count from 1 and the array from 0: hit 3 hides _hits[2], and a fourth would read past
    // the end.
    if (hit < 1 || hit > std::ssize(_hits)) return;
    if (const Ref<Node>& mark = _hits[hit - 1]) mark->setVisible(false);
}

bool VadozOraveBonusIndicator::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    return BaseBonusIndicator::onAssignMemberVariable(target, name, node) || MemberBinder{name, node}("_hit", _hits);
}

}  // namespace vorpa
