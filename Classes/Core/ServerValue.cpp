/*
 * Reads JSON through small values that share one immutable document. Each reader goes through
 * `json()`, which stands a null in for an empty value, so a chain of lookups may run past a
 * missing member and still end in the fallback. Whole numbers and booleans are read by way of
 * `toChips`, and `nearest` holds the results in range.
 */
#include "Classes/Core/ServerValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace vorpa {
namespace {

/// Copying and writing JSON recurse, so anything much deeper than an honest answer could overflow the stack.
constexpr int kMaxDepth = 64;

// `depth` is how many levels may still open. From 64, the 64th nested array is met with 1 left and
// passes; a 65th is met with 0 and fails, even if empty. The search itself therefore never goes
// deeper than the limit.
bool nestsDeeperThan(const Json& json, int depth) {
    if (!json.is_structured()) return false;
    return depth == 0 ||
           std::any_of(json.begin(), json.end(), [&](const Json& part) { return nestsDeeperThan(part, depth - 1); });
}

}  // namespace

ServerValue::ServerValue(Json json) {
    // A JSON null is stored as no pointer at all, which is what lets `operator bool` test the
    // pointer alone.
    if (!json.is_null()) _json = std::make_shared<const Json>(std::move(json));
}

ServerValue ServerValue::parse(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value.
    Json json = Json::parse(text.substr(0, text.find('\0')), nullptr, false);
    if (json.is_discarded() || nestsDeeperThan(json, kMaxDepth)) return {};
    return ServerValue{std::move(json)};
}

ServerValue ServerValue::ofText(std::string_view text) {
    return ServerValue{Json(text)};
}

ServerValue ServerValue::ofNumber(std::int64_t number) {
    return ofText(std::to_string(number));
}

ServerValue ServerValue::ofBool(bool flag) {
    return ServerValue{Json(flag)};
}

ServerValue ServerValue::operator[](std::string_view key) const {
    // For anything but an object `find` gives `end()`, so no check of the type is needed.
    const auto member = json().find(key);
    return member == json().end() ? ServerValue{} : part(*member);
}

ServerValue ServerValue::operator[](int index) const {
    // `isArray` is tested as well because `size` also counts the members of an object.
    return isArray() && index >= 0 && index < size() ? part(json()[index]) : ServerValue{};
}

std::vector<ServerValue> ServerValue::items() const {
    std::vector<ServerValue> items;
    if (!isArray()) return items;
    for (const Json& item : json())
        items.push_back(part(item));
    return items;
}

std::vector<std::pair<std::string, ServerValue>> ServerValue::members() const {
    std::vector<std::pair<std::string, ServerValue>> members;
    if (!isObject()) return members;
    for (const auto& member : json().items())
        members.emplace_back(member.key(), part(member.value()));
    return members;
}

void ServerValue::forEachMember(const std::function<void(std::string_view, const ServerValue&)>& visit) const {
    if (!isObject()) return;
    for (const auto& [key, value] : json().items())
        visit(key, part(value));
}

int ServerValue::size() const {
    return json().is_structured() ? static_cast<int>(json().size()) : 0;
}

bool ServerValue::isObject() const {
    return json().is_object();
}

bool ServerValue::isArray() const {
    return json().is_array();
}

bool ServerValue::isText() const {
    return json().is_string();
}

std::string ServerValue::toText(std::string_view fallback) const {
    if (isText()) return json().get<std::string>();
    return json().is_number() ? dump() : std::string(fallback);
}

int ServerValue::toInt(int fallback) const {
    // Goes through the wider reading first and is then held to an int: "3000000000" becomes
    // 2147483647.
    return nearest<int>(toChips(fallback));
}

Chips ServerValue::toChips(Chips fallback) const {
    // A fraction or exponent needs the detour: 1e20 is written as "1e+20", from which `strtoll`
    // would read 1.
    if (json().is_number_float()) return nearest<Chips>(toDouble());
    const std::string text = toText();
    return text.empty() ? fallback : std::strtoll(text.c_str(), nullptr, 10);
}

double ServerValue::toDouble(double fallback) const {
    const std::string text = toText();
    if (text.empty()) return fallback;
    const double number = std::strtod(text.c_str(), nullptr);
    // `nearest` must not be given NaN, which `strtod` returns for the text "nan". An infinity
    // becomes the largest or lowest double.
    return std::isnan(number) ? 0 : nearest<double>(number);
}

bool ServerValue::toBool(bool fallback) const {
    // The fallback passes through as 1 or 0. A text counts by its number, so "true" as text is
    // false.
    return json().is_boolean() ? json().get<bool>() : toChips(fallback) != 0;
}

std::vector<int> ServerValue::toInts(char separator) const {
    std::vector<int> numbers;
    for (const ServerValue& item : items())
        numbers.push_back(item.toInt());

    // Empty for an array, so only one of the two loops adds numbers. "3,,12" gives 3, 0, 12, as an
    // empty piece reads as 0, while a separator at the end adds nothing.
    const std::string text = toText();
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find(separator, begin), text.size());
        numbers.push_back(ofText(text.substr(begin, end - begin)).toInt());
        begin = end + 1;
    }
    return numbers;
}

ServerValue ServerValue::with(std::string_view key, const ServerValue& value) const {
    // Works on a full copy, so values that share the old document do not see the change.
    Json object = isObject() ? json() : Json::object();
    object[std::string(key)] = value.json();
    return ServerValue{std::move(object)};
}

std::string ServerValue::dump() const {
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return json().dump(-1, ' ', false, Json::error_handler_t::replace);
}

ServerValue ServerValue::part(const Json& json) const {
    ServerValue value;
    // The pointer aims at the part but owns the whole document, so a part may outlive the value it
    // came from. `json` must lie inside that document.
    if (!json.is_null()) value._json = {_json, &json};
    return value;
}

const Json& ServerValue::json() const {
    // Static, so that the returned reference stays valid for an empty value.
    static const Json kNull;
    return _json ? *_json : kNull;
}

}  // namespace vorpa
