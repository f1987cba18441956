/*
 * Claims the day's chips from the server on opening and pays them out on the tap. The answer and
 * the tap may come in either order, so _claim and _collectTapped record each, and whichever comes
 * second calls collect() or, after a failure, close(). The opener's three fields must be set
 * before onEnter, which shows them and sends the claim.
 */
#include "Classes/Store/ChipPlansCollect.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CollectChipEffect.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Products.h"

namespace vorpa {
namespace {

constexpr Vec2 kFlightStart{640, 259};
constexpr Seconds kCloseDelay = 0.5;

const rules::ChipPlan& planOf(int kind) {
    // Any kind but 0 means the second plan, as in the picture tests of onEnter, so no value reads
    // past the table.
    return rules::kChipPlans[kind == 0 ? 0 : 1];
}

}  // namespace

bool ChipPlansCollect::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_dayLabel", _dayLabel)("_balanceLabel", _balanceLabel)(
        "_5_99_PlansSprite", _5_99_PlansSprite)("_34_99_PlansSprite", _34_99_PlansSprite)("_daySprite", _daySprite)(
        "_daysSprite", _daysSprite);
}

void ChipPlansCollect::onNodeLoaded() {
    _dayLabel->setSheet("shop_popup", false);
    _balanceLabel->setSheet("shop_popup");
}

void ChipPlansCollect::onEnter() {
    swallowTouches = true;
    BasePopup::onEnter();
    _5_99_PlansSprite->setVisible(planKind == 0);
    _34_99_PlansSprite->setVisible(planKind != 0);
    // A count of 0 shows the same picture as 1.
    _daySprite->setVisible(dayCount <= 1);
    _daysSprite->setVisible(dayCount > 1);
    _dayLabel->setNumber(dayCount);
    _balanceLabel->setNumber(chipAmount);
    post("receive", {{"kind", "chip_plan"}, {"plan_id", planOf(planKind).id}});
}

void ChipPlansCollect::requestSuccess() {
    GameInfo::setIfPresent("chip_plan", response()["chip_plan"]);
    const std::string dueKey = std::string(planOf(planKind).key) + "_plan_receive";
    // Comes after the response's state is stored, which would otherwise overwrite this mark.
    GameInfo::setJSON("chip_plan", GameInfo::getJSON("chip_plan").with(dueKey, ServerValue::ofText("0")));
    Indicator::hideIndicator();
    _claim = Claim::Paid;
    if (_collectTapped) collect();
}

void ChipPlansCollect::requestFailed() {
    Indicator::hideIndicator();
    _claim = Claim::Failed;
    showMessageBox({.message = messages::kCheckConnection, .yes = YesButton::Ok});
    // Before a tap the popup stays open, and the tap then closes it.
    if (_collectTapped) close();
}

void ChipPlansCollect::touchMenu1(Node*) {
    // The exchange returns the old flag, so a second tap ends here and the chips cannot be added
    // twice.
    if (std::exchange(_collectTapped, true)) return;
    if (_claim == Claim::Paid) return collect();
    // The payment stays due, so the lobby offers it again on a later visit.
    if (_claim == Claim::Failed) close();
}

void ChipPlansCollect::collect() {
    CollectChipEffect::start(chipAmount, kFlightStart);
    GameInfo::setBalance(GameInfo::getBalance() + chipAmount);
    after("closeSchedule", kCloseDelay, [this] { close(); });
}

}  // namespace vorpa
