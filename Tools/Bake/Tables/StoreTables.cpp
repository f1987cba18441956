/*
 * Turns the store's rules into JSON rows under keys of the shared `tables` value. Packages and
 * chip plans refer to their products by name, so each name goes through productNamed before its
 * figures are copied. Prices and level titles become display text here, while the other figures
 * stay as they are. Rows are appended one by one, so they keep the order of the rule arrays.
 */
#include <cctype>

#include <fmt/format.h>

#include "Rules/Products.h"
#include "Rules/VipLevels.h"
#include "Tools/Bake/Value.h"

namespace vorpa::bake {
namespace {

// Splits the cents with integer arithmetic, so nothing is rounded, and pads them to two digits:
// 1005 gives "$10.05".
std::string priceText(const rules::ProductEntry& product) {
    return fmt::format("${}.{:02}", product.priceCents / 100, product.priceCents % 100);
}

/// "Royal Diamond" for "RoyalDiamond".
std::string spacedName(std::string_view name) {
    std::string spaced;
    for (const char letter : name) {
        // The empty check keeps a space from going before the first letter. The cast is needed
        // because isupper is undefined for negative char values.
        if (!spaced.empty() && std::isupper(static_cast<unsigned char>(letter))) spaced += ' ';
        spaced += letter;
    }
    return spaced;
}

}  // namespace

/// `packages` in the store's order, `vipLevels`, `chipPlans`, `firstPurchase` and `quickBonus`, as the server sells
/// and pays them.
void addStoreTables(Value& tables) {
    for (const std::string_view name : rules::kPackages) {
        const rules::ProductEntry& package = rules::productNamed(name);
        // A new key starts as null, and push_back turns that null into an array.
        tables["packages"].push_back({{"title", package.title},
                                      {"price", priceText(package)},
                                      {"chips", package.chips},
                                      {"bonus", package.bonusPercent}});
    }
    for (const rules::VipLevel& level : rules::kVipLevels) {
        tables["vipLevels"].push_back({{"name", level.name},
                                       {"title", spacedName(level.name)},
                                       {"points", level.points},
                                       {"chipPercent", level.chipPercent},
                                       {"pointMultiplier", level.pointMultiplier},
                                       {"dailyBonusPercent", level.dailyBonusPercent},
                                       {"pushMultiplier", level.pushMultiplier},
                                       {"quickBonusPercent", level.quickBonusPercent},
                                       {"support", level.hasSupportService}});
    }
    for (const rules::ChipPlan& plan : rules::kChipPlans) {
        const rules::ProductEntry& product = rules::productNamed(plan.product);
        // Only the sale price comes from the sale product; the rest of the row describes the
        // regular one.
        tables["chipPlans"].push_back({{"title", product.title},
                                       {"price", priceText(product)},
                                       {"salePrice", priceText(rules::productNamed(plan.saleProduct))},
                                       {"chips", product.chips},
                                       {"days", product.days}});
    }
    const rules::ProductEntry& first = rules::productNamed("First_Purchase_Package");
    // Each inner list is a pair that starts with a string, so the braces build an object and not
    // an array.
    tables["firstPurchase"] = {{"price", priceText(first)}, {"chips", first.chips}};
    tables["quickBonus"] = {{"regular", rules::kQuickBonusRegular}, {"perLevel", rules::kQuickBonusPerLevel}};
}

}  // namespace vorpa::bake
