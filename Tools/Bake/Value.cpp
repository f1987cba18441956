/*
 * Looks up, converts and checks the JSON values that sources expand to, and throws through fail
 * when a value has the wrong shape. Maps may carry their origin as an extra entry, so printing,
 * merging and key checks have to leave it out. Lookups go through member, which lets callers treat
 * a missing entry and a null one alike.
 */
#include "Tools/Bake/Value.h"

#include <cmath>

namespace vorpa::bake {
namespace {

void eraseOrigins(Value& value) {
    if (!value.is_structured()) return;
    if (value.is_object()) value.erase(kOrigin);
    for (Value& child : value) {
        eraseOrigins(child);
    }
}

void collectLeaves(const Value& value, std::vector<const Value*>& leaves) {
    if (value.is_array()) {
        for (const Value& element : value) {
            collectLeaves(element, leaves);
        }
    } else if (!value.is_null()) {
        leaves.push_back(&value);
    }
}

}  // namespace

std::string originOf(const Value& value) {
    const Value& origin = member(value, kOrigin);
    return origin.is_string() ? origin.get<std::string>() : std::string{};
}

// Takes a copy, so the caller's value keeps its origins.
Value withoutOrigins(Value value) {
    eraseOrigins(value);
    return value;
}

std::string describe(const Value& value) {
    return value.is_null() ? "nothing" : fmt::format("{:.80}", withoutOrigins(value).dump());
}

// The shared null is static so that the returned reference stays valid. A value that is not a map
// has no entries to find, and gives null too.
const Value& member(const Value& map, std::string_view key) {
    static const Value kNothing;
    const auto found = map.find(key);
    return found == map.end() ? kNothing : *found;
}

bool isTrue(const Value& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value != 0;
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    return !value.empty();
}

double toNumber(const Value& value) {
    if (!value.is_number()) fail("expected a number, found {}", describe(value));
    return value.get<double>();
}

double numberOr(const Value& map, std::string_view key, double fallback) {
    const Value& value = member(map, key);
    return value.is_null() ? fallback : toNumber(value);
}

Pair toPair(const Value& value) {
    if (value.is_number()) return {toNumber(value), toNumber(value)};
    if (!value.is_array() || value.size() != 2) fail("expected [x, y], found {}", describe(value));
    return {toNumber(value[0]), toNumber(value[1])};
}

std::string toText(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    // Four decimals hide arithmetic noise: 0.30000000000000004 becomes "0.3".
    if (value.is_number_float()) return fmt::format("{}", std::round(value.get<double>() * 1e4) / 1e4);
    if (value.is_number() || value.is_boolean()) return value.dump();
    fail("expected a text, found {}", describe(value));
}

Value fromNumber(double number) {
    if (!std::isfinite(number)) fail("the result is not a number");
    constexpr double kLargestExactInteger = 9e15;
    // Whole doubles below this limit are exact and fit the cast; 3.0 becomes 3, while 2.5 stays a
    // double.
    const bool whole = number == std::floor(number) && std::abs(number) < kLargestExactInteger;
    return whole ? Value(static_cast<std::int64_t>(number)) : Value(number);
}

// The pointers refer into `value`, which must outlive them unchanged. [1, [null, 2]] gives 1 and
// 2.
std::vector<const Value*> flattened(const Value& value) {
    std::vector<const Value*> leaves;
    collectLeaves(value, leaves);
    return leaves;
}

Value merged(const Value& value) {
    Value result = Value::object();
    for (const Value* map : flattened(value)) {
        if (!map->is_object()) fail("expected a map, found {}", describe(*map));
        // Later maps win: [{"a": 1}, {"a": 2}] gives {"a": 2}. A null input gives an empty map.
        result.update(*map);
    }
    result.erase(kOrigin);
    return result;
}

bool isOneOf(std::string_view word, std::string_view words) {
    // The added spaces make whole words match, so "it" is not found in "title".
    return fmt::format(" {} ", words).find(fmt::format(" {} ", word)) != std::string::npos;
}

void requireKnownKeys(const Value& map, std::string_view what, std::string_view keys) {
    if (!map.is_object()) fail("expected {}, found {}", what, describe(map));
    for (const auto& [key, value] : map.items()) {
        if (key != kOrigin && !isOneOf(key, keys)) fail("unknown key '{}' in {} (known: {})", key, what, keys);
    }
}

}  // namespace vorpa::bake
