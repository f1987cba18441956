/*
 * Shows both plans and sells the one whose join button is tapped. The "chip_plan" state in
 * GameInfo supplies the chips and tells which plans are already running, and a completed purchase
 * stores the new state there before the popup closes. The points shown and the product bought both
 * go through productOf, which picks the sale product only while "chip_plan_sale" is 1.
 */
#include "Classes/Store/ChipPlansPopup.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

constexpr float kPlanVipPointScale = 0.9f;
constexpr std::array<std::string_view, 2> kChipFonts{"chip_plan_blue", "chip_plan_gold"};

bool isOnSale() {
    return GameInfo::geti("chip_plan_sale") == 1;
}

std::string_view productOf(const rules::ChipPlan& plan) {
    return isOnSale() ? plan.saleProduct : plan.product;
}

}  // namespace

bool ChipPlansPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_chipLabel", _chipLabels)("_vipPointLabel", _vipPointLabels)("_joinButton",
                                                                                                  _joinButtons);
}

Handler ChipPlansPopup::onResolveControlSelector(Node* target, std::string_view name) {
    // Any name but the two join handlers is left to SellingPopup.
    return HandlerBinder{this, name}("touchJoin1", &ChipPlansPopup::touchJoin1)("touchJoin2",
                                                                                &ChipPlansPopup::touchJoin2)
        .orElse(SellingPopup::onResolveControlSelector(target, name));
}

void ChipPlansPopup::onNodeLoaded() {
    const ServerValue state = GameInfo::getJSON("chip_plan");
    // One index serves the plans, fonts, labels and buttons, so all must keep the same order; a
    // third plan would also need a third entry in kChipFonts.
    for (std::size_t index = 0; index < kPlanCount; ++index) {
        const rules::ChipPlan& plan = rules::kChipPlans[index];
        _chipLabels[index]->setSheet(kChipFonts[index]);
        dressVipPoints(*_vipPointLabels[index], kPlanVipPointScale);
        // When the state has no amount for the plan, the label is given no number.
        if (const ServerValue chips = state[fmt::format("{}_chip", plan.key)]) {
            _chipLabels[index]->setNumber(chips.toChips());
        }
        if (state[fmt::format("{}_used", plan.key)].toInt() > 0) _joinButtons[index]->setVisible(false);
        _vipPointLabels[index]->setNumber(calculateVipPoint(rules::productNamed(productOf(plan)).price()));
    }
}

void ChipPlansPopup::onEnter() {
    swallowTouches = true;
    SellingPopup::onEnter();
}

void ChipPlansPopup::join(const rules::ChipPlan& plan) {
    buy(productOf(plan));
}

void ChipPlansPopup::touchClose(Node* sender) {
    // A touch that takeOnce turns down leaves the popup open.
    if (takeOnce(sender)) SellingPopup::touchClose(sender);
}

void ChipPlansPopup::purchaseCompleted() {
    GameInfo::setIfPresent("chip_plan", response()["chip_plan"]);
    close();
}

}  // namespace vorpa
