/*
 * Fills the popup from the server's response and remembers which deal is on offer. onNodeLoaded
 * dresses the labels, showTerms puts in the numbers and picks the product, and itemCodeOf later
 * hands back the code that showTerms stored.
 */
#include "Classes/Store/AmazingDeal.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Layout/Binders.h"
#include "Rules/Products.h"

namespace vorpa {
namespace {

/// The deals by the code of the offer; any other code sells the first.
constexpr std::string_view kDeals[]{"Amazing_Advanced_Package", "Amazing_Deluxe_Package", "Amazing_Premium_Package",
                                    "Amazing_Pro_Package", "Amazing_High_Roller_Package"};
constexpr Vec2 kPriceShift{-50, -15};

const rules::ProductEntry& dealOf(std::string_view itemId) {
    for (const std::string_view name : kDeals) {
        // The offer's code is compared with the item code of the product, not with the name in the
        // list.
        if (rules::productNamed(name).itemCode() == itemId) return rules::productNamed(name);
    }
    return rules::productNamed(kDeals[0]);
}

}  // namespace

AmazingDeal::AmazingDeal()
    : TimedOffer({.purchaseKind = "amazing_deal", .resultIsOptional = true},
                 {.infoKind = "amazing_deal", .timeKey = "amazing_deal", .endEvent = events::kAmazingDeal}) {}

bool AmazingDeal::onAssignMemberVariable(Node* target, std::string_view name, Node* node) {
    // A name that none of these four labels takes goes on to TimedOffer.
    return MemberBinder{name, node}("_moneyLabel1", _moneyLabel1)("_moneyLabel2", _moneyLabel2)(
               "_priceBMLabel", _priceBMLabel)("_vipPointLabel", _vipPointLabel) ||
           TimedOffer::onAssignMemberVariable(target, name, node);
}

void AmazingDeal::onNodeLoaded() {
    TimedOffer::onNodeLoaded();
    _moneyLabel1->setSheet("shop_popup");
    _moneyLabel1->setScale(1.2f);
    _moneyLabel2->setSheet("vorpa_bonus_num");
    _moneyLabel2->setScale(0.5f);
    _priceBMLabel->setSheet("amazing_deal_num");
    // The shift is relative to the place in the layout, so running this twice would move the label
    // twice.
    _priceBMLabel->setPosition(_priceBMLabel->position() + kPriceShift);
    dressVipPoints(*_vipPointLabel);
    _vipPointLabel->setAnchor({0.5f, 0.5f});
}

void AmazingDeal::showTerms(const ServerValue& response) {
    _moneyLabel1->setNumber(response["chips"].toChips());
    _moneyLabel2->setNumber(response["bonus_chips"].toChips());
    // Without an item_id the code, price, points and product stay as they were; only the two chip
    // amounts change.
    if (const ServerValue itemId = response["item_id"]) {
        _itemId = itemId.toText();
        const rules::ProductEntry& deal = dealOf(_itemId);
        _priceBMLabel->setFloatNumber(deal.price());
        _vipPointLabel->setNumber(calculateVipPoint(deal.price()));
        productName = deal.name;
    }
}

std::string AmazingDeal::itemCodeOf(const ChipPurchase&) const {
    return _itemId;
}

}  // namespace vorpa
