#pragma once

#include <array>

#include "Classes/Widgets/SellingPopup.h"
#include "Rules/Products.h"

namespace vorpa {

class BasePayoutMoney;
class Button;

/// The two chip plans, which pay chips every day for a month; a plan that the player runs cannot be joined again.
class ChipPlansPopup : public SellingPopup {
public:
    ChipPlansPopup() : SellingPopup({.purchaseKind = "chip_plan", .resultIsOptional = true}) {}

    void onNodeLoaded() override;
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void touchClose(Node* sender = nullptr) override;

private:
    static constexpr std::size_t kPlanCount = rules::kChipPlans.size();

    void purchaseCompleted() override;
    void join(const rules::ChipPlan& plan);
    void touchJoin1() { join(rules::kChipPlans[0]); }
    void touchJoin2() { join(rules::kChipPlans[1]); }

    std::array<Ref<BasePayoutMoney>, kPlanCount> _chipLabels;
    std::array<Ref<BasePayoutMoney>, kPlanCount> _vipPointLabels;
    std::array<Ref<Button>, kPlanCount> _joinButtons;
};

}  // namespace vorpa
