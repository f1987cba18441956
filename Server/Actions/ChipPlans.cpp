/*
 * Sells chip plans and pays them out a day at a time. A purchase sets the player's run of that
 * plan, and each claim credits the chips, takes a day off and moves the due time. Both answer with
 * the state of all plans, built after the change, so that the client gets the new figures.
 */
#include <algorithm>

#include <fmt/format.h>

#include "Server/Purchases.h"
#include "Server/UserInfo.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

constexpr Time kDay = 24 * 60 * 60;

/// A plan that the player runs: the payments still to come, and when the next one is due.
struct PlanRun {
    // Zero when the plan is not running, which is also what lets it be bought again.
    int daysLeft = 0;
    Time dueAt = 0;

    VORPA_STATE(PlanRun, daysLeft, dueAt)
};

struct ChipPlans {
    // In the order of rules::kChipPlans: a run belongs to the plan at the same index there.
    std::array<PlanRun, rules::kChipPlans.size()> runs{};

    VORPA_STATE(ChipPlans, runs)
};

bool isDue(const PlanRun& run, Time now) {
    return run.daysLeft > 0 && now >= run.dueAt;
}

/// The plans as the client keeps them under "chip_plan".
Json planState(Request& request) {
    const ChipPlans& plans = request.player.state<ChipPlans>();
    Json state{{"plan_state", std::ranges::any_of(plans.runs, [](const PlanRun& run) { return run.daysLeft > 0; })}};
    for (std::size_t index = 0; index < rules::kChipPlans.size(); ++index) {
        const rules::ChipPlan& plan = rules::kChipPlans[index];
        const PlanRun& run = plans.runs[index];
        state[fmt::format("{}_chip", plan.key)] = rules::productNamed(plan.product).chips;
        state[fmt::format("{}_used", plan.key)] = run.daysLeft > 0;
        state[fmt::format("{}_day", plan.key)] = run.daysLeft;
        state[fmt::format("{}_plan_receive", plan.key)] = isDue(run, request.now);
    }
    return state;
}

std::size_t planIndexOf(const rules::ProductEntry& product) {
    const auto plan = std::ranges::find_if(rules::kChipPlans, [&](const rules::ChipPlan& plan) {
        // A plan can be sold as either of two products, and both lead to the same run.
        return plan.product == product.name || plan.saleProduct == product.name;
    });
    // Without a match this is the table's size, which the at() in purchaseChipPlan rejects by
    // throwing.
    return static_cast<std::size_t>(plan - rules::kChipPlans.begin());
}

}  // namespace

void addChipPlans(Request& request, Json& response) {
    response["chip_plan_sale"] = server::isDue(request.player, Occasion::ChipPlanSale);
    response["chip_plan"] = planState(request);
}

/// Starts a plan, whose first payment is due a day later.
Json purchaseChipPlan(Request& request) {
    const rules::ProductEntry& product = redeemReceipt(request, {rules::ProductKind::ChipPlan});
    PlanRun& run = request.player.state<ChipPlans>().runs.at(planIndexOf(product));
    require(run.daysLeft == 0, "You are running this plan already.");
    run = {.daysLeft = product.days, .dueAt = request.now + kDay};
    return completePurchase(request, product, {{"chip_plan", planState(request)}});
}

/// Pays a plan's due payment, once a day.
Json receiveChipPlan(Request& request) {
    const std::string& id = request.text("plan_id");
    const auto plan = std::ranges::find(rules::kChipPlans, id, &rules::ChipPlan::id);
    require(plan != rules::kChipPlans.end(), "There is no such plan.");
    PlanRun& run = request.player.state<ChipPlans>().runs[static_cast<std::size_t>(plan - rules::kChipPlans.begin())];
    // A run with no days left is not due either, so the count cannot drop below zero.
    require(isDue(run, request.now), "This plan has paid today already.");
    const Chips chips = rules::productNamed(plan->product).chips;
    request.player.credit(chips);
    --run.daysLeft;
    // Counted from the claim, not from the old due time: a payment due at 100,000 and claimed at
    // 150,000 makes the next one due at 236,400. A late claim delays the remaining payments but
    // loses none.
    run.dueAt = request.now + kDay;
    return {{"chip", chips}, {"chip_plan", planState(request)}};
}

}  // namespace vorpa::server
