/*
 * Sells one fixed product, so the points can be worked out as the layout loads, and just the chips
 * wait for the server's response in showTerms.
 */
#include "Classes/Store/FirstPurchase.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Products.h"

namespace vorpa {
namespace {

// Looked up once for the whole program, outside any popup, so productNamed must not depend on
// objects that are set up later during start-up.
const rules::ProductEntry& kProduct = rules::productNamed("First_Purchase_Package");

}  // namespace

FirstPurchase::FirstPurchase()
    : TimedOffer({.purchaseKind = "coin", .resultIsOptional = true},
                 {.infoKind = "first_purchase", .timeKey = "first_purchase", .endEvent = events::kPurchasedFirst}) {
    // Known from the start, so showTerms does not have to choose a product.
    productName = kProduct.name;
}

bool FirstPurchase::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_moneyLabel", _moneyLabel)("_vipPointLabel", _vipPointLabel) ||
           TimedOffer::onAssignMemberVariable(target, name, node);
}

void FirstPurchase::onNodeLoaded() {
    TimedOffer::onNodeLoaded();
    _moneyLabel->setSheet("vorpa_bonus_num");
    _moneyLabel->setScale(0.6f);
    dressVipPoints(*_vipPointLabel);
    _vipPointLabel->setNumber(calculateVipPoint(kProduct.price()));
}

void FirstPurchase::showTerms(const ServerValue& response) {
    _moneyLabel->setNumber(response["chips"].toChips());
}

}  // namespace vorpa
