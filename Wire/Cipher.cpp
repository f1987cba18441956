/*
 * Enciphers and deciphers text with AES-256-GCM, makes keys for it, and computes keyed digests,
 * all carried as unpadded URL-safe base64. The sealed bytes are laid out as nonce, body, tag, and
 * enciphering and deciphering must agree on that order. Both directions go through one routine
 * that trusts its callers for the key and nonce sizes, so they check the key first. A bad key or
 * an altered text gives an empty result, while a failure of the random source or of the digest
 * ends the program.
 */
#include "Wire/Cipher.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace vorpa {
namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* writableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

int length(std::string_view text) {
    return static_cast<int>(text.size());
}

std::string randomBytes(std::size_t count) {
    std::string result(count, '\0');
    // Going on without randomness would repeat a nonce or make a guessable key.
    if (RAND_bytes(writableBytes(result), length(result)) != 1) std::abort();
    return result;
}

std::string toUrlSafeText(std::string_view data) {
    // Four characters for every started three bytes, plus one for the null that the encoder writes
    // at the end. 32 bytes need 45 here; 44 are kept, and 43 remain once the padding is erased.
    std::string text((data.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(writableBytes(text), bytes(data), length(data)));
    std::erase(text, '=');
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

std::optional<std::string> fromUrlSafeText(std::string_view text) {
    std::string padded(text);
    std::ranges::replace(padded, '-', '+');
    std::ranges::replace(padded, '_', '/');
    padded.append((4 - text.size() % 4) % 4, '=');

    std::string data(padded.size(), '\0');
    if (EVP_DecodeBlock(writableBytes(data), bytes(padded), length(padded)) < 0) return std::nullopt;
    // The decoder counts the padding as zero bytes, so the true length comes from the unpadded
    // text: 43 characters give 32 bytes, not the 33 reported.
    data.resize(text.size() * 3 / 4);
    // The decoder forgives blanks and stray bits; only one spelling of the data is ours.
    if (toUrlSafeText(data) != text) return std::nullopt;
    return data;
}

enum class Direction { Decipher, Encipher };

/// Runs `input` through the cipher. `tag` is written when enciphering and checked when deciphering.
std::optional<std::string> runCipher(Direction direction, std::string_view input, std::string_view key,
                                     std::string_view nonce, std::string& tag) {
    const CipherContext owner(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* context = owner.get();
    const bool enciphering = direction == Direction::Encipher;
    std::string output(input.size(), '\0');
    int written = 0;
    // The order matters: when deciphering, the expected tag must be set before the final call,
    // which compares it; when enciphering, the tag exists only after that call. An empty input
    // skips the update and is still authenticated.
    const bool succeeded =
        context && EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce), enciphering) == 1 &&
        (input.empty() ||
         EVP_CipherUpdate(context, writableBytes(output), &written, bytes(input), length(input)) == 1) &&
        (enciphering || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, length(tag), tag.data()) == 1) &&
        EVP_CipherFinal_ex(context, writableBytes(output) + written, &written) == 1 &&
        (!enciphering || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, length(tag), tag.data()) == 1);
    // Deciphered bytes are written before the tag is checked, so the output leaves only if every
    // step succeeded.
    return succeeded ? std::optional(std::move(output)) : std::nullopt;
}

}  // namespace

bool isCipherKey(std::string_view key) {
    return key.size() == kCipherKeyLength && std::ranges::all_of(key, [](char c) { return c > ' ' && c <= '~'; });
}

std::string randomCipherKey() {
    // 24 random bytes encode to exactly 32 characters without padding, which `isCipherKey`
    // accepts.
    return toUrlSafeText(randomBytes(kCipherKeyLength * 3 / 4));
}

std::string encipher(std::string_view text, std::string_view key) {
    if (!isCipherKey(key)) return {};
    const std::string nonce = randomBytes(kNonceSize);
    std::string tag(kTagSize, '\0');
    const auto body = runCipher(Direction::Encipher, text, key, nonce, tag);
    // A text of 5 bytes seals to 12 + 5 + 16 = 33 bytes, sent as 44 characters.
    return body ? toUrlSafeText(nonce + *body + tag) : std::string();
}

std::optional<std::string> decipher(std::string_view cipherText, std::string_view key) {
    auto deciphered = decipherWithNonce(cipherText, key);
    return deciphered ? std::optional(std::move(deciphered->text)) : std::nullopt;
}

std::optional<Deciphered> decipherWithNonce(std::string_view cipherText, std::string_view key) {
    const auto data = fromUrlSafeText(cipherText);
    // The size check keeps the subtraction below from wrapping around. Exactly 28 bytes is valid
    // and holds an empty text.
    if (!isCipherKey(key) || !data || data->size() < kNonceSize + kTagSize) return std::nullopt;
    const std::string_view sealed = *data;
    std::string tag(sealed.substr(sealed.size() - kTagSize));
    const std::string_view nonce = sealed.substr(0, kNonceSize);
    auto text = runCipher(Direction::Decipher, sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize), key,
                          nonce, tag);
    if (!text) return std::nullopt;
    return Deciphered{std::move(*text), std::string(nonce)};
}

std::string keyedDigest(std::string_view text, std::string_view key) {
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    if (!HMAC(EVP_sha256(), key.data(), length(key), bytes(text), text.size(), writableBytes(digest), &size)) {
        std::abort();
    }
    // The buffer has room for the largest digest; SHA-256 fills 32 bytes, hence 43 characters.
    digest.resize(size);
    return toUrlSafeText(digest);
}

}  // namespace vorpa
