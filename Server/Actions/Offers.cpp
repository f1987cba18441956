#include <algorithm>

#include "Server/Purchases.h"
#include "Server/UserInfo.h"
#include "Server/VisitSchedule.h"

namespace vorpa::server {
namespace {

/// An offer that the lobby makes for half an hour, once in each round of its occasion.
struct TimedOffer {
    Time endsAt = 0;
    int round = -1;
    bool isOpen = false;  ///< made and not bought: after it has run out a purchase may still be on its way
    std::string product;

    VORPA_STATE(TimedOffer, endsAt, round, isOpen, product)
};

constexpr std::string_view kFirstPurchase = "First_Purchase_Package";

/// The deal suits the player's VIP level.
constexpr std::array<std::string_view, rules::kVipLevels.size()> kDealOfLevel{
    "Amazing_Advanced_Package", "Amazing_Advanced_Package",    "Amazing_Deluxe_Package",     "Amazing_Premium_Package",
    "Amazing_Pro_Package",      "Amazing_High_Roller_Package", "Amazing_High_Roller_Package"};

TimedOffer& firstPurchaseOffer(Request& request) {
    return request.player.state<TimedOffer>("first_purchase");
}

TimedOffer& dealOffer(Request& request) {
    return request.player.state<TimedOffer>("amazing_deal");
}

bool hasBought(Request& request) {
    return request.player.state<Customer>().purchases > 0;
}

Time secondsLeft(const TimedOffer& offer, Time now) {
    return offer.isOpen ? std::max<Time>(0, offer.endsAt - now) : 0;
}

/// Opens the offer on the first visit of a round of its occasion, and gives its seconds left.
Time visit(Request& request, TimedOffer& offer, Occasion occasion, std::string_view product) {
    const Recurrence when = recurrenceOf(occasion);
    const int round = (request.player.visits - when.first) / when.period;
    if (isDue(request.player, occasion) && offer.round != round) {
        offer = {.endsAt = request.now + rules::kOfferSeconds,
                 .round = round,
                 .isOpen = true,
                 .product = std::string(product)};
    }
    return secondsLeft(offer, request.now);
}

Chips bonusChipsOf(const rules::ProductEntry& deal) {
    return deal.chips * deal.bonusPercent / 100;
}

}  // namespace

void addFirstPurchase(Request& request, Json& response) {
    const bool offered = !hasBought(request);
    response["first_purchase"] =
        offered ? visit(request, firstPurchaseOffer(request), Occasion::FirstPurchase, kFirstPurchase) : 0;
}

void addAmazingDeal(Request& request, Json& response) {
    const std::string_view deal = kDealOfLevel[request.player.vipLevel()];
    response["amazing_deal"] = visit(request, dealOffer(request), Occasion::AmazingDeal, deal);
}

Json firstPurchaseInfo(Request& request) {
    const Time left = hasBought(request) ? 0 : secondsLeft(firstPurchaseOffer(request), request.now);
    return {{"chips", rules::productNamed(kFirstPurchase).chips}, {"left_time", left}};
}

Json amazingDealInfo(Request& request) {
    const TimedOffer& offer = dealOffer(request);
    const rules::ProductEntry& deal = rules::productNamed(offer.product.empty() ? kDealOfLevel[0] : offer.product);
    return {{"chips", deal.chips},
            {"bonus_chips", bonusChipsOf(deal)},
            {"left_time", secondsLeft(offer, request.now)},
            {"item_id", deal.itemCode()}};
}

/// The deal that was offered, also when it ran out while the player was paying.
Json purchaseAmazingDeal(Request& request) {
    const rules::ProductEntry& deal = redeemReceipt(request, {rules::ProductKind::Deal});
    TimedOffer& offer = dealOffer(request);
    require(offer.isOpen && offer.product == deal.name, "This deal is not on offer.");
    offer.isOpen = false;
    request.player.credit(deal.chips + bonusChipsOf(deal));
    return completePurchase(request, deal);
}

}  // namespace vorpa::server
