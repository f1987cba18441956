#include "Server/Cooldowns.h"
#include "Server/Purchases.h"
#include "Server/UserInfo.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

/// A package gives more at a higher VIP level.
Chips packageChips(const rules::ProductEntry& package, const Player& player) {
    return package.chips * player.vip().chipPercent / 100;
}

/// During a sale the store shows a banner, in half points from the corner of its banner's place.
Json storeEvent(Request& request) {
    if (!isDue(request.player, Occasion::Sale)) return {{"show_event", 0}};
    return {{"show_event", 1},          {"event_image_url", request.urlOf("/pictures/store_banner.png")},
            {"event_image_x", 6},       {"event_image_y", 32},
            {"event_image_scale_x", 1}, {"event_image_scale_y", 1}};
}

}  // namespace

/// What the store shows: each package's chips at the player's VIP level and its bonus rate.
Json storeItems(Request& request) {
    Json rates = Json::array();
    Json totals = Json::object();
    for (const std::string_view name : rules::kPackages) {
        const rules::ProductEntry& package = rules::productNamed(name);
        rates.push_back(package.bonusPercent);
        totals[std::string(package.itemCode())] = packageChips(package, request.player);
    }
    return {{"chips", {{"bonus_coin_rate", rates}, {"event", storeEvent(request)}}},
            {"purchase_coin", {{"total_coin", totals}}}};
}

/// A package of the store, or the first-purchase offer, which only a player who has never bought may have.
Json purchaseCoin(Request& request) {
    using rules::ProductKind;
    const rules::ProductEntry& product = redeemReceipt(request, {ProductKind::Package, ProductKind::FirstPurchase});
    if (product.kind == ProductKind::FirstPurchase) {
        require(request.player.state<Customer>().purchases == 0, "This offer is for a first purchase.",
                rules::kUnpayablePurchase);
        request.player.credit(product.chips);
    } else {
        request.player.credit(packageChips(product, request.player));
    }
    return completePurchase(request, product);
}

/// Pays the quick bonus: a fixed part, a part for the level and the VIP level's percent of both.
Json receiveQuickBonus(Request& request) {
    claimBonus(request, TimedBonus::Quick);
    const int levelBonus = request.player.level * rules::kQuickBonusPerLevel;
    const int vipPercent = request.player.vip().quickBonusPercent;
    request.player.credit(rules::quickBonusOf(levelBonus, vipPercent).total);
    return withUserInfo(request, {{"level_bonus", levelBonus}, {"vip_bonus", vipPercent}});
}

}  // namespace vorpa::server
