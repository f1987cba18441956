/*
 * Presents a quick bonus that has already been worked out. The opener fills the four public
 * numbers before onEnter, which reads them once and starts a single timer. When that fires,
 * afterProcessing sets the reminder for the next bonus, if the player wants one, and closes the
 * popup.
 */
#include "Classes/Store/QuickBonusResult.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Seconds kShownFor = 3;

}  // namespace

bool QuickBonusResult::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_regularBonusLabel", _regularBonusLabel)("_levelBonusLabel", _levelBonusLabel)(
        "_vipBonusLabel", _vipBonusLabel)("_totalBonusLabel", _totalBonusLabel);
}

void QuickBonusResult::onNodeLoaded() {
    for (const Ref<BasePayoutMoney>& part : {_regularBonusLabel, _levelBonusLabel, _vipBonusLabel}) {
        part->setSheet("shop_popup");
        part->setScale(0.7f);
        // Anchored at its right edge, a longer number grows to the left.
        part->setAnchor({1, 0.5f});
    }
    _totalBonusLabel->setSheet("vorpa_jackpot_num");
    _totalBonusLabel->setScale(1.5f);
    _totalBonusLabel->setAnchor({0.5f, 0.5f});
}

void QuickBonusResult::onEnter() {
    showDim = false;
    swallowTouches = false;
    BasePopup::onEnter();
    advancePopupList = false;
    _regularBonusLabel->setNumber(regularBonus);
    _levelBonusLabel->setNumber(levelBonus);
    _vipBonusLabel->setNumber(vipBonus);
    _totalBonusLabel->increaseTo(totalBonus);
    after("afterProcessing", kShownFor, [this] { afterProcessing(); });
}

void QuickBonusResult::afterProcessing() {
    // The wait comes from GameInfo, where Shop::payQuickBonus stored it before opening this popup.
    // With the push option off, the popup just closes.
    if (GameInfo::getJSON("optionInfo")["push"].toBool()) {
        host::setLocalNotification(host::Reminder::QuickBonus, GameInfo::getQuickBonusLeftTime());
    }
    close();
}

}  // namespace vorpa
