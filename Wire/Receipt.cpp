#include "Wire/Receipt.h"

#include <openssl/crypto.h>

#include "Wire/Cipher.h"

namespace vorpa {
namespace {

constexpr char kSeparator = ':';
/// Transaction ids are URL-safe text, so it ends one. A receipt without it names no player.
constexpr char kPlayerSeparator = '@';

std::string signatureOf(std::string_view data, std::string_view key) {
    // A derived key keeps the cipher key to the one job of enciphering.
    return keyedDigest(data, keyedDigest("practice store receipt", key));
}

}  // namespace

Receipt newReceipt(std::string productId, std::string player) {
    return {std::move(productId), randomCipherKey(), std::move(player)};
}

SignedReceipt signReceipt(const Receipt& receipt, std::string_view key) {
    std::string data = receipt.productId + kSeparator + receipt.transactionId;
    if (!receipt.player.empty()) data += kPlayerSeparator + receipt.player;
    return {data, signatureOf(data, key)};
}

std::optional<Receipt> verifyReceipt(const SignedReceipt& receipt, std::string_view key) {
    const std::string expected = signatureOf(receipt.data, key);
    const bool genuine = receipt.signature.size() == expected.size() &&
                         CRYPTO_memcmp(receipt.signature.data(), expected.data(), expected.size()) == 0;
    const std::size_t split = receipt.data.rfind(kSeparator);
    if (!genuine || split == std::string::npos) return std::nullopt;
    const std::string sale = receipt.data.substr(split + 1);
    const std::size_t buyer = sale.find(kPlayerSeparator);
    if (buyer == std::string::npos) return Receipt{receipt.data.substr(0, split), sale};
    // Left blank, the buyer would read as that of an old receipt, which pays whoever hands it in.
    if (buyer + 1 == sale.size()) return std::nullopt;
    return Receipt{receipt.data.substr(0, split), sale.substr(0, buyer), sale.substr(buyer + 1)};
}

}  // namespace vorpa
