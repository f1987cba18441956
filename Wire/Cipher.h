#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorpa {

inline constexpr std::size_t kCipherKeyLength = 32;

/// Whether `key` is 32 printable characters without blanks.
bool isCipherKey(std::string_view key);

std::string randomCipherKey();

/// AES-256-GCM under a fresh nonce, as URL-safe text. Empty when `key` is not a cipher key.
std::string encipher(std::string_view text, std::string_view key);

/// Nothing when the text was not made by `encipher` with this key, or has been altered.
std::optional<std::string> decipher(std::string_view cipherText, std::string_view key);

/// A deciphered text, and the nonce that it was enciphered under: the same nonce again means the same cipher text
/// sent again.
struct Deciphered {
    std::string text;
    std::string nonce;
};

/// Likewise, with the nonce.
std::optional<Deciphered> decipherWithNonce(std::string_view cipherText, std::string_view key);

/// HMAC-SHA-256 as URL-safe text.
std::string keyedDigest(std::string_view text, std::string_view key);

}  // namespace vorpa
