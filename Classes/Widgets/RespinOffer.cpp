#include "Classes/Widgets/RespinOffer.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr Seconds kCloseDelay = 2.5;

}  // namespace

bool RespinOffer::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_vipPointLabel", _vipPointLabel);
}

void RespinOffer::onNodeLoaded() {
    dressVipPoints(*_vipPointLabel);
    _vipPointLabel->setNumber(calculateVipPoint(_offer.price));
}

void RespinOffer::onEnter() {
    showDim = true;
    swallowTouches = true;
    SellingPopup::onEnter();
    advancePopupList = false;
}

void RespinOffer::touchMenu1(Node*) {
    buy(_offer.product);
}

void RespinOffer::purchaseCompleted() {
    const bool granted = response()[_offer.grantKey].toInt() != 0;
    // The scene keeps the timer, so that a bought spin starts even when the offer has gone by then.
    const Ref<RespinOffer> offer{this};
    director().runningScene()->after("closePopup", kCloseDelay, [offer, granted] {
        if (granted) offer->startSpin();
        offer->close();
    });
}

}  // namespace vorpa
