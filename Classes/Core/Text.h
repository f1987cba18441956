#pragma once

#include <concepts>
#include <string>

#include <fmt/core.h>

#include "Rules/Chips.h"

namespace vorpa {

namespace Std {

/// Integers in plain decimal; other numbers with at most six significant digits, as in "0.5" and "2.5e+06".
template <class Number>
std::string to_string(Number value) {
    if constexpr (std::floating_point<Number>) {
        return fmt::format("{:g}", value);
    } else {
        return std::to_string(value);
    }
}

}  // namespace Std

/// "9,876,543", or abbreviated "9.876M", which `noDecimals` cuts to "9M". Negative amounts are left plain.
std::string moneyString(Chips value, bool dollar = false, bool abbreviate = false, bool noDecimals = false);

/// A price, with exactly two decimals.
template <std::floating_point Price>
std::string moneyString(Price value) {
    return fmt::format("{:.2f}", value);
}

}  // namespace vorpa
