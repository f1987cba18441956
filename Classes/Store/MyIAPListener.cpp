/*
 * Passes the store's callbacks on to the game. A new purchase, a failure and a cancellation go out
 * as events, while a restored purchase is put into UnpaidPurchases with its kind and item code.
 * Products are looked up by their store id, with a fallback for an id that the table does not
 * have. The price text is cut down to a number, which the purchase event carries as text and the
 * advertising record also gives in micros.
 */
#include "Classes/Store/MyIAPListener.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/UnpaidPurchases.h"
#include "Rules/Products.h"

namespace vorpa {
namespace {

constexpr const char* kNoRoomToKeepSale =
    "The purchase was not made:\nthere is no room on this device\nto keep it. Please free some space\nand try again.";
constexpr double kMicrosPerUnit = 1'000'000;
// Lies just below the largest 64-bit integer, about 9.22e18, because converting a double beyond
// that range is undefined.
constexpr double kMostMicros = 9e18;

/// "1200" for "₩1,200".
std::string priceNumber(std::string price) {
    // Without a digit the search yields npos, which erases the whole text and leaves an empty
    // price.
    price.erase(0, price.find_first_of("0123456789"));
    std::erase(price, ',');
    return price;
}

std::int64_t microsOf(std::string_view number) {
    double amount = 0;
    // Parsing stops at the first character that does not belong to a number, so "4.50 USD" gives
    // 4.5; an empty text leaves the amount at 0.
    std::from_chars(number.data(), number.data() + number.size(), amount);
    // 4.5 becomes 4,500,000.
    return static_cast<std::int64_t>(std::min(amount * kMicrosPerUnit, kMostMicros));
}

/// How the server's "purchase" names the kind of the product.
std::string_view purchaseKindOf(const Product& product) {
    using rules::ProductKind;
    const auto* known = rules::findProduct(&rules::ProductEntry::id, product.id);
    // An id that is not in the table counts as a package and so is claimed as "coin".
    switch (known ? known->kind : ProductKind::Package) {
        case ProductKind::Package:
        case ProductKind::FirstPurchase:
            return "coin";
        case ProductKind::Deal:
            return "amazing_deal";
        case ProductKind::ChipPlan:
            return "chip_plan";
        case ProductKind::JackpotRespin:
            return "vorpa_jackpot_again";
        case ProductKind::DailyBonusRespin:
            return "daily_bonus_respin";
    }
    return "coin";
}

std::string itemCodeOf(const Product& product) {
    const auto* known = rules::findProduct(&rules::ProductEntry::id, product.id);
    // An unknown product goes by its store id, so the code is not left blank.
    return known ? std::string(known->itemCode()) : product.id;
}

/// What the host reports to the advertising network.
std::string purchaseRecord(const Product& product) {
    const nlohmann::ordered_json record{
        {"title", product.title},
        {"price", product.price},
        {"type", "inapp"},
        {"description", product.description},
        {"price_amount_micros", std::to_string(microsOf(priceNumber(product.price)))},
        {"price_currency_code", product.currencyCode},
        {"productId", product.id},
    };
    // The replace handler swaps invalid UTF-8 in the store's texts for a substitute character,
    // where the default would throw. The -1 keeps the record on one line.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void MyIAPListener::onSuccess(const Product& product) {
    // Stored before the event goes out, so that whoever handles the event already finds the record
    // of this purchase.
    GameInfo::getInstance().purchaseProductId = purchaseRecord(product);
    dispatch(events::kChipPurchased, {
                                         .title = product.title,
                                         .itemCode = itemCodeOf(product),
                                         .price = priceNumber(product.price),
                                         .transactionID = product.transactionId,
                                         .receipt = product.receipt,
                                         .receiptCipheredPayload = product.receiptCipheredPayload,
                                     });
}

void MyIAPListener::onRestored(const Product& product) {
    UnpaidPurchases::add({
        .purchaseKind = std::string(purchaseKindOf(product)),
        .itemCode = itemCodeOf(product),
        .transactionId = product.transactionId,
        .receipt = product.receipt,
        .receiptCipheredPayload = product.receiptCipheredPayload,
    });
}

void MyIAPListener::onRestoreComplete(bool ok, const std::string&) {
    // Success needs no step here, since onRestored has added each purchase as it came in.
    if (!ok) UnpaidPurchases::tellUnreadable();
}

void MyIAPListener::onFailure(const Product&, const std::string& message) {
    dispatch(events::kChipFailed);
    // The store's own failures speak for themselves; this one is the game's, whose folder is full.
    if (message == kNoRoomForSale) showMessage(kNoRoomToKeepSale);
}

void MyIAPListener::onCanceled(const Product&) {
    dispatch(events::kChipCancelled);
}

}  // namespace vorpa
