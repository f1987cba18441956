#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class BasePayoutMoney;
struct ChipPurchase;

/// What the server's "purchase" takes: a product's kind and code, and the store's receipt in its two halves.
RequestParams purchaseRequest(std::string_view kind, std::string_view itemCode, std::string_view receipt,
                              std::string_view cipheredPayload);

/// Whether the layer's last answer refuses the receipt of its "purchase" for good, so that the store may forget the
/// sale. After any other failure the sale is handed in again.
bool refusesForGood(const NetworkLayer& layer);

/// A popup that sells something: it has the device's store take the payment, hands the receipt to the server, and shows
/// "Order Completed!" when the server has credited it. The store's result is broadcast, so a popup listens only while a
/// purchase of its own is open, and sellers may lie over each other.
class SellingPopup : public BasePopup {
public:
    void onExit() override;
    /// During a purchase it waits for the end of it, so that what is paid for is always posted.
    void close() override;
    /// Deal with a purchase's answer, pass any other to `receivedAnswer`, and hide the busy indicator.
    void requestSuccess() override;
    void requestFailed() override;

    /// The VIP points that a price in the store earns this player.
    static int calculateVipPoint(float price);

protected:
    static constexpr float kVipPointScale = 0.75f;

    struct Terms {
        std::string_view purchaseKind;
        int requestTag = 1;
        bool resultIsOptional = false;  ///< an answer without a "result" confirms the purchase too
    };

    explicit SellingPopup(Terms terms) : _terms(terms) {}

    /// Gives a figure of VIP points the store's gold digits, at the size that the offers show them in.
    static void dressVipPoints(BasePayoutMoney& figure, float scale = kVipPointScale);

    /// Asks the store for the product, unless a purchase is open already.
    void buy(std::string_view productName);

    /// The server has credited the purchase: its answer is in `GameInfo` and the confirmation is on the screen.
    virtual void purchaseCompleted() = 0;
    /// The answer to a request of the subclass's own.
    virtual void receivedAnswer() {}
    virtual std::string itemCodeOf(const ChipPurchase& purchase) const;

private:
    void receivedChipPurchased(const ChipPurchase& purchase);
    void receivedChipFailed() { endPurchase(); }
    void receivedChipCancelled() { endPurchase(); }
    bool isConfirmed() const;
    void endPurchase();

    Terms _terms;
    std::array<Subscription, 3> _storeListeners;
    std::string _transactionId;  ///< of the sale that was last handed to the server
    bool _buying = false;
    bool _closesAfterPurchase = false;
};

}  // namespace vorpa
