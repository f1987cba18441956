/*
 * Turns the text parameters of a request into checked values, and ends the request by throwing a
 * refusal when one will not do. Numbers, amounts, machines and tiers all pass through `integer64`,
 * which gets its text from `text`, so a missing parameter and a malformed one are refused alike.
 */
#include "Server/Request.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "Rules/Products.h"

namespace vorpa::server {
namespace {

// A 64-bit amount can hold this times about 9,200 before it overflows.
constexpr Chips kLargestAmount = 1'000'000'000'000'000;
constexpr int kRookieTier = -1;

[[noreturn]] void refuseParameter(std::string_view name) {
    refuse(fmt::format("The request has no valid \"{}\".", name));
}

}  // namespace

const std::string& Request::text(std::string_view name) const {
    const auto parameter = parameters.find(name);
    if (parameter == parameters.end()) refuseParameter(name);
    return parameter->second;
}

std::string Request::textOr(std::string_view name, std::string_view fallback) const {
    // The fallback stands in only for a missing parameter; one that is present but empty comes
    // back empty.
    return has(name) ? text(name) : std::string(fallback);
}

int Request::integer(std::string_view name, int lowest, int highest) const {
    // The cast loses nothing, because the value already lies between two ints.
    return static_cast<int>(integer64(name, lowest, highest));
}

std::int64_t Request::integer64(std::string_view name, std::int64_t lowest, std::int64_t highest) const {
    const std::string& digits = text(name);
    const char* end = digits.data() + digits.size();
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Only the plain form counts, so that "0125" or "-0" is no other way of writing a number.
    const bool isPlain = error == std::errc() && stop == end && std::to_string(value) == digits;
    if (!isPlain || value < lowest || value > highest) refuseParameter(name);
    return value;
}

Chips Request::chips(std::string_view name) const {
    return integer64(name, 0, kLargestAmount);
}

SlotKind Request::machine() const {
    return static_cast<SlotKind>(integer("slot_kind", 0, kMachineCount - 1));
}

int Request::tier() const {
    return integer("tier", kRookieTier, rules::kTicketTierCount - 1);
}

Receipt Request::receipt() const {
    // A missing text is refused with the ordinary status, a receipt that fails verification with
    // the one for unpayable purchases.
    const auto verified = verifyReceipt({text("signed_data"), text("receipt")}, options.cipherKey);
    require(verified.has_value(), "The store did not confirm this purchase.", rules::kUnpayablePurchase);
    return *verified;
}

std::string Request::urlOf(std::string_view path) const {
    // Nothing is put between the two, so `path` must bring its own leading slash.
    return options.publicUrl + std::string(path);
}

}  // namespace vorpa::server
