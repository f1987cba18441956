#pragma once

#include <string_view>

#include "Classes/Widgets/SellingPopup.h"

namespace vorpa {

class BasePayoutMoney;

/// Sells one more spin of a bonus wheel. When the server has granted it, the offer closes and the spin starts by
/// itself, even if the player has closed the offer in the meantime.
class RespinOffer : public SellingPopup {
public:
    void onEnter() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void touchMenu1(Node* sender = nullptr) override;

protected:
    struct Offer {
        std::string_view product;
        float price;
        std::string_view grantKey;  ///< the answer's member that grants the spin
    };
    RespinOffer(Terms terms, Offer offer) : SellingPopup(terms), _offer(offer) {}

    /// The granted spin; the offer may have gone by now.
    virtual void startSpin() const = 0;

private:
    void purchaseCompleted() override;

    Offer _offer;
    Ref<BasePayoutMoney> _vipPointLabel;
};

}  // namespace vorpa
