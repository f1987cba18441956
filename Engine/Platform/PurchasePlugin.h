#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Platform/Plugin.h"

namespace vorpa {

/// Something the store sells. The last four fields are filled once it is bought.
struct Product {
    std::string name;  ///< what the game passes to `purchase`
    std::string id;    ///< the store's own id
    std::string title;
    std::string description;
    std::string price;  ///< as shown to the player, with its currency sign
    std::string currencyCode;
    std::string receipt;
    std::string receiptCipheredPayload;
    std::string transactionId;
    std::string account;  ///< whom the game said it was bought for
};

/// The message of `onFailure` when the store made no sale because the device had no room to keep it until the game's
/// server credits it.
inline constexpr std::string_view kNoRoomForSale = "There is no room on the device to keep the sale.";

/// Hears the store's results.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void onInitialized(bool /*ok*/) {}
    virtual void onSuccess(const Product&) {}
    virtual void onFailure(const Product&, const std::string& /*message*/) {}
    virtual void onCanceled(const Product&) {}
    virtual void onRestored(const Product&) {}
    virtual void onProductRequestSuccess(const std::vector<Product>&) {}
    virtual void onProductRequestFailure(const std::string& /*message*/) {}
    virtual void onRestoreComplete(bool /*ok*/, const std::string& /*message*/) {}
};

/// The device's store, which the host provides.
class PurchasePlugin : public Plugin<PurchaseListener> {
public:
    /// Ends in `onInitialized`, and then delivers again through `onRestored` each sale that the game has not finished.
    virtual void init() = 0;
    /// When on, a bought product carries its receipt, for the game's server to check.
    virtual void enableUserSideVerification(bool enabled) = 0;
    /// Ends in `onProductRequestSuccess` or `onProductRequestFailure`.
    virtual void refresh() = 0;
    /// Ends in exactly one of `onSuccess`, `onFailure` and `onCanceled`. The receipt names `account`, the buyer as the
    /// game's server knows them, so that it pays nobody else.
    virtual void purchase(const std::string& productName, const std::string& account) = 0;
    /// The game's server has credited the sale with this transaction id, or refused it for good: it is not delivered
    /// again.
    virtual void finishPurchase(const std::string& transactionId) = 0;
};

PurchasePlugin& purchasePlugin();

}  // namespace vorpa
