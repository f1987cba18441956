#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vorpa {

/// An http or https address with a host, and without blanks or control characters.
bool isWebAddress(std::string_view address);
/// An address of the application store's own scheme, "market://".
bool isStoreAddress(std::string_view address);
/// Escapes every byte but letters, digits and "-._~", for use inside an address.
std::string percentEncode(std::string_view text);

/// Shows a web or store address to the player. Any other is refused with a warning.
bool openAddress(std::string_view address);

/// The host's way of showing an address that `openAddress` has accepted.
struct AddressOpener {
    std::function<bool(const std::string& address)> open;
};

}  // namespace vorpa
