#include "Classes/Bonuses/DailyBonusRespinPopup.h"

#include "Classes/Bonuses/DailyBonus.h"
#include "Classes/Core/Events.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Products.h"

namespace vorpa {
namespace {

constexpr const char* kProduct = "Vorpa_Bonus_Wheel_Respin";
constexpr float kPrice = 0.99f;
constexpr Seconds kReopenDelay = 2.5;

}  // namespace

bool DailyBonusRespinPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_vipPointLabel", _vipPointLabel);
}

void DailyBonusRespinPopup::onNodeLoaded() {
    _vipPointLabel->setOptions("res/BMFont/chip_plan_gold.plist", "chip_plan_gold_", false);
    _vipPointLabel->setScale(0.75f);
    _vipPointLabel->setNumber(calculateVipPoint(kPrice));
}

void DailyBonusRespinPopup::onEnter() {
    swallowTouches = true;
    SellingPopup::onEnter();
    advancePopupList = false;
}

void DailyBonusRespinPopup::touchMenu1(Node*) {
    buy(kProduct);
}

void DailyBonusRespinPopup::purchaseCompleted() {
    const bool respinBought = response()["daily_bonus_respin"].toInt() != 0;
    // The scene keeps the timer, so that a bought spin starts even when the offer has gone by then.
    const Ref<DailyBonusRespinPopup> offer{this};
    director().runningScene()->after("closePopup", kReopenDelay, [offer, respinBought] {
        if (respinBought) DailyBonus::open(*director().runningScene(), 1);
        offer->close();
    });
}

void DailyBonusRespinPopup::onExit() {
    dispatch(events::kVorpaBounsEnd);
    SellingPopup::onExit();
}

}  // namespace vorpa
