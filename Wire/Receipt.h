#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorpa {

/// What the practice store sold.
struct Receipt {
    std::string productId;
    std::string transactionId;

    bool operator==(const Receipt&) const = default;
};

/// A receipt as it travels in a "purchase": `data` under "signed_data" and `signature` under "receipt".
struct SignedReceipt {
    std::string data;
    std::string signature;
};

/// A receipt for one new sale of the product, under a transaction id that never repeats.
Receipt newReceipt(std::string productId);

/// `key` is the cipher key, which the practice store and the server share.
SignedReceipt signReceipt(const Receipt& receipt, std::string_view key);

/// Nothing when the signature was not made for this data with this key.
std::optional<Receipt> verifyReceipt(const SignedReceipt& receipt, std::string_view key);

}  // namespace vorpa
