#pragma once

#include "Classes/Store/TimedOffer.h"

namespace vorpa {

class BasePayoutMoney;

/// The offer to a player who has never bought: a large package at a small price, for half an hour.
class FirstPurchase : public TimedOffer {
public:
    FirstPurchase();

    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    void showTerms(const ServerValue& response) override;

    Ref<BasePayoutMoney> _moneyLabel;
    Ref<BasePayoutMoney> _vipPointLabel;
};

/// The first-purchase offer's countdown in the lobby.
class FirstPurchaseIcon : public OfferBadge {
public:
    FirstPurchaseIcon() : OfferBadge("first_purchase", events::kPurchasedFirst, false) {}
};

}  // namespace vorpa
