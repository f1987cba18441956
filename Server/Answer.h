#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

#include "Engine/Base/Json.h"
#include "Server/Refusal.h"

namespace vorpa::server {

/// Turns every number in `value` into decimal text and every flag into "1" or "0", which is all the client reads.
void spellNumbers(Json& value);

Json refusalAnswer(std::string_view reason, int status = kOrdinaryRefusal);

/// Compact JSON. Bytes that are not UTF-8, as a client may send in a name, are replaced.
std::string toText(const Json& value);

/// Adds the decimal digits of `number` to `out`, as `toText` writes a whole number.
template <std::integral Number>
void appendDigits(std::string& out, Number number) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    out.append(digits.data(), end);
}

/// Adds `text` to `out` as `toText` writes a string.
void appendJsonString(std::string& out, std::string_view text);

/// What `toText` writes of `value` once `spellNumbers` has spelled it, without a spelled copy being made.
std::string spelledText(const Json& value);

}  // namespace vorpa::server
