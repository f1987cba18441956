/*
 * Checks an address by its scheme and passes accepted ones to the host's opener service, while
 * others are logged and refused. The result is false both for a refusal and when the opener is
 * absent or reports failure.
 */
#include "Engine/Platform/Address.h"

#include <algorithm>
#include <cctype>

#include "Engine/Base/Log.h"
#include "Engine/Director.h"

namespace vorpa {

namespace {

bool hasScheme(std::string_view address, std::string_view scheme) {
    // The unsigned parameter matters: std::tolower is undefined for negative values other than
    // EOF.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    const auto isPrintable = [](unsigned char byte) { return byte > ' ' && byte != 0x7f; };
    return address.size() > scheme.size() && address[scheme.size()] != '/' &&
           std::ranges::equal(address.substr(0, scheme.size()), scheme, {}, lower) &&
           std::ranges::all_of(address, isPrintable);
}

}  // namespace

bool isWebAddress(std::string_view address) {
    return hasScheme(address, "http://") || hasScheme(address, "https://");
}

bool isStoreAddress(std::string_view address) {
    return hasScheme(address, "market://");
}

std::string percentEncode(std::string_view text) {
    constexpr std::string_view kPlainMarks = "-._~";
    std::string encoded;
    for (const unsigned char byte : text) {
        if (std::isalnum(byte) || kPlainMarks.find(byte) != std::string_view::npos) {
            encoded += byte;
        } else {
            // Works byte by byte, so a space becomes %20 and a two-byte UTF-8 letter becomes two
            // escapes.
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

bool openAddress(std::string_view address) {
    if (!isWebAddress(address) && !isStoreAddress(address)) {
        // Encoding keeps line breaks and control characters out of the log.
        logging::warn("refused to open \"{}\": not a web or store address", percentEncode(address));
        return false;
    }
    const auto& opener = director().service<AddressOpener>();
    return opener.open && opener.open(std::string(address));
}

}  // namespace vorpa
