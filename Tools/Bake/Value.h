#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vorpa::bake {

/// What a piece of source expands to.
using Value = nlohmann::json;

/// The key under which an expanded map remembers the "file:line" it was written at.
inline constexpr const char* kOrigin = "@";

/// A mistake whose message already starts with its file and line.
struct SourceError : std::runtime_error {
    SourceError(std::string_view origin, std::string_view message)
        : std::runtime_error(fmt::format("{}: {}", origin, message)) {}
};

template <typename... Arguments>
[[noreturn]] void fail(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    throw std::runtime_error(fmt::format(format, std::forward<Arguments>(arguments)...));
}

/// Runs `work`, and pins whatever it throws on `origin` unless a nearer place is known.
template <typename Work>
decltype(auto) blaming(std::string_view origin, Work&& work) {
    try {
        return work();
    } catch (const SourceError&) {
        throw;
    } catch (const std::exception& error) {
        if (origin.empty()) throw;
        throw SourceError(origin, error.what());
    }
}

struct Pair {
    double x = 0;
    double y = 0;
};

std::string originOf(const Value& value);
Value withoutOrigins(Value value);
/// A short form of the value for an error message.
std::string describe(const Value& value);

/// The map's entry, or null.
const Value& member(const Value& map, std::string_view key);
bool isTrue(const Value& value);
double toNumber(const Value& value);
double numberOr(const Value& map, std::string_view key, double fallback);
/// `[x, y]`, or one number for both.
Pair toPair(const Value& value);
std::string toText(const Value& value);
/// A whole number stays an integer, so that it prints and encodes as one.
Value fromNumber(double number);

/// The leaves of nested lists, without the nulls.
std::vector<const Value*> flattened(const Value& value);
/// One map, without an origin, from a map or from nested lists of maps.
Value merged(const Value& value);

/// Whether `word` is one of the space-separated `words`.
bool isOneOf(std::string_view word, std::string_view words);
void requireKnownKeys(const Value& map, std::string_view what, std::string_view keys);

}  // namespace vorpa::bake
