/*
 * Carries one purchase at a time from the store to the server and back. `buy` opens it and starts
 * listening, `receivedChipPurchased` posts the store's receipt, and the server's answer comes in
 * through `requestSuccess` or `requestFailed`, which lead to `endPurchase`. `_buying` spans that
 * whole path: it turns away a second `buy` and makes `close` wait. The store is told to finish a
 * sale once the server has credited it or refused it for good.
 */
#include "Classes/Widgets/SellingPopup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/MessageBox.h"
#include "Engine/Platform/PurchasePlugin.h"
#include "Rules/Products.h"
#include "Rules/VipLevels.h"

namespace vorpa {

RequestParams purchaseRequest(std::string_view kind, std::string_view itemCode, std::string_view receipt,
                              std::string_view cipheredPayload) {
    // The server's names for the two halves of the proof are the other way round from the store's.
    return {{"purchase_kind", kind}, {"item_code", itemCode}, {"signed_data", receipt}, {"receipt", cipheredPayload}};
}

bool refusesForGood(const NetworkLayer& layer) {
    const ServerValue& answer = layer.answer();
    // A lost connection proves nothing about the receipt, so three things must hold: an answer
    // came, it gives a reason, and its status is the unpayable one.
    return !layer.gotNoAnswer() && answer["reason"] && answer["status"].toInt() == rules::kUnpayablePurchase;
}

void SellingPopup::buy(std::string_view productName) {
    if (isClosing() || std::exchange(_buying, true)) return;
    Indicator::showIndicator(this);
    _storeListeners = {
        subscribe(events::kChipPurchased, [this](const ChipPurchase& purchase) { receivedChipPurchased(purchase); }),
        subscribe(events::kChipFailed, [this] { receivedChipFailed(); }),
        subscribe(events::kChipCancelled, [this] { receivedChipCancelled(); }),
    };
    purchasePlugin().purchase(std::string(productName), GameInfo::userInfo()["user_id"].toText());
}

std::string SellingPopup::itemCodeOf(const ChipPurchase& purchase) const {
    return purchase.itemCode;
}

void SellingPopup::receivedChipPurchased(const ChipPurchase& purchase) {
    Indicator::showIndicator(this);
    _transactionId = purchase.transactionID;
    const GameInfo& info = GameInfo::getInstance();
    if (info.isLiveBuild == 1) {
        host::sendPurchaseEventTapjoy(info.purchaseProductId, purchase.receipt, purchase.receiptCipheredPayload);
    }
    post(_terms.requestTag, "purchase",
         purchaseRequest(_terms.purchaseKind, itemCodeOf(purchase), purchase.receipt, purchase.receiptCipheredPayload));
}

void SellingPopup::requestSuccess() {
    if (_requestTag != _terms.requestTag) {
        // While a purchase is open the indicator belongs to it, so the answer to another request
        // leaves it up.
        if (!_buying) Indicator::hideIndicator();
        return receivedAnswer();
    }
    if (isConfirmed()) {
        purchasePlugin().finishPurchase(_transactionId);
        GameInfo::setGameInfo(answer());
        showBriefMessage("Order Completed!");
        purchaseCompleted();
    }
    endPurchase();
}

void SellingPopup::requestFailed() {
    // The failure of another request must not end an open purchase, which still waits for its own
    // answer.
    if (_buying && _requestTag != _terms.requestTag) return;
    // A sale that may yet be paid is delivered again at the next start.
    if (_buying && refusesForGood(*this)) purchasePlugin().finishPurchase(_transactionId);
    endPurchase();
}

bool SellingPopup::isConfirmed() const {
    const ServerValue result = response()["result"];
    // Without a "result" the answer counts just for sellers whose terms allow that, and even then
    // it has to be an object.
    return result ? result.toText() == "success" : _terms.resultIsOptional && response().isObject();
}

void SellingPopup::endPurchase() {
    // Cleared before the `close` below, which would otherwise just postpone itself again.
    _buying = false;
    _storeListeners = {};
    Indicator::hideIndicator();
    if (_closesAfterPurchase) close();
}

void SellingPopup::onExit() {
    BasePopup::onExit();
    _storeListeners = {};
}

void SellingPopup::close() {
    if (_buying) {
        _closesAfterPurchase = true;
    } else {
        BasePopup::close();
    }
}

int SellingPopup::calculateVipPoint(float price) {
    const int multiplier = GameInfo::getJSON("vip_info")[GameInfo::geti("vip")]["point_multiplier"].toInt();
    // Rounds to whole dollars before multiplying: 4.99 becomes floor(5.49) = 5, and 0.49 becomes
    // 0.
    const double points = std::floor(std::max(price, 0.f) + 0.5) * rules::kVipPointsPerDollar * multiplier;
    // Clamped while still a double, because converting one that is out of range to int is
    // undefined.
    return static_cast<int>(std::clamp<double>(points, 0, std::numeric_limits<int>::max()));
}

void SellingPopup::dressVipPoints(BasePayoutMoney& figure, float scale) {
    figure.setSheet("chip_plan_gold", false);
    figure.setScale(scale);
}

}  // namespace vorpa
