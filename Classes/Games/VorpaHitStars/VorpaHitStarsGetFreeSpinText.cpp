/*
 * Writes a count of free spins at scale zero into a label bound from the layout, then runs the
 * animation that brings it into view; without that label each step does nothing.
 */
#include "Classes/Games/VorpaHitStars/VorpaHitStarsGetFreeSpinText.h"

#include "Classes/Games/AwardBeats.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

bool VorpaHitStarsGetFreeSpinText::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("freeSpinLabel", _freeSpinLabel);
}

void VorpaHitStarsGetFreeSpinText::onNodeLoaded() {
    if (!_freeSpinLabel) return;
    _freeSpinLabel->setOptions("VorpaHitStars/vorpa_hit_stars_free_spin.plist", "vorpa_hit_stars_free_spin_", false);
    _freeSpinLabel->setAnchor({0.5f, 0.5f});
}

void VorpaHitStarsGetFreeSpinText::setLabel(int count) {
    if (!_freeSpinLabel) return;
    _freeSpinLabel->setBasicNumber(count);
    // Must come before `startLabelAni`: run later, this reset would collapse a figure already
    // beating.
    _freeSpinLabel->setScale(0);
}

void VorpaHitStarsGetFreeSpinText::startLabelAni() {
    if (!_freeSpinLabel) return;
    _freeSpinLabel->run(act::beatTwiceAndVanish());
}

}  // namespace vorpa
