#include "Classes/Games/VorpaHitStars/VorpaHitStarsGetFreeSpinText.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Seconds kBeat = 0.132;
constexpr float kBeatScale = 1.1f;
constexpr Seconds kFirstPause = 0.726;
constexpr Seconds kSecondPause = 0.957;

}  // namespace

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
    _freeSpinLabel->setScale(0);
}

void VorpaHitStarsGetFreeSpinText::startLabelAni() {
    if (!_freeSpinLabel) return;
    _freeSpinLabel->run(act::sequence({
        act::scaleTo(kBeat, kBeatScale),
        act::scaleTo(kBeat, 1),
        act::delay(kFirstPause),
        act::scaleTo(kBeat, kBeatScale),
        act::scaleTo(kBeat, 1),
        act::delay(kSecondPause),
        act::scaleTo(kBeat, kBeatScale),
        act::scaleTo(kBeat, 0),
    }));
}

}  // namespace vorpa
