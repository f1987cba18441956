#pragma once

#include "Classes/Store/TimedOffer.h"

namespace vorpa {

class BasePayoutMoney;

/// The limited-time deal: one package, with chips on top, that the server offers for half an hour.
class AmazingDeal : public TimedOffer {
public:
    AmazingDeal();

    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    void showTerms(const ServerValue& response) override;
    /// The deal is sold under the code that the offer named, which the receipt must be for.
    std::string itemCodeOf(const ChipPurchase& purchase) const override;

    Ref<BasePayoutMoney> _moneyLabel1;
    Ref<BasePayoutMoney> _moneyLabel2;
    Ref<BasePayoutMoney> _priceBMLabel;
    Ref<BasePayoutMoney> _vipPointLabel;
    std::string _itemId;
};

/// The deal's countdown in the lobby.
class AmazingDealIcon : public OfferBadge {
public:
    AmazingDealIcon() : OfferBadge("amazing_deal", events::kAmazingDeal, true) {}
};

}  // namespace vorpa
