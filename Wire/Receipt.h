#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorpa {

/// What the practice store sold, and to whom.
struct Receipt {
    std::string productId;
    std::string transactionId;
    /// The buyer's number at the server, which alone it pays. Empty in a receipt made before receipts named their
    /// buyer.
    std::string player;

    bool operator==(const Receipt&) const = default;
};

/// A receipt as it travels in a "purchase": `data` under "signed_data" and `signature` under "receipt".
struct SignedReceipt {
    std::string data;
    std::string signature;
};

/// A receipt for one new sale of the product to the player, under a transaction id that never repeats.
Receipt newReceipt(std::string productId, std::string player);

/// `key` is the cipher key, which the practice store and the server share.
SignedReceipt signReceipt(const Receipt& receipt, std::string_view key);

/// Nothing when the signature was not made for this data with this key.
std::optional<Receipt> verifyReceipt(const SignedReceipt& receipt, std::string_view key);

}  // namespace vorpa
