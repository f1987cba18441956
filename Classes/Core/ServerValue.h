#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Base/Json.h"
#include "Rules/Chips.h"

namespace vorpa {

/// `value` as a `To`, held to what a `To` can hold, so that no number from outside converts out of range.
/// A fraction is dropped. `value` is not NaN.
template <class To, class From>
To nearest(From value) {
    using Limits = std::numeric_limits<To>;
    if (value >= static_cast<From>(Limits::max())) return Limits::max();
    if (value <= static_cast<From>(Limits::lowest())) return Limits::lowest();
    return static_cast<To>(value);
}

/// A piece of a server answer or of the saved document. It never changes and is cheap to copy and safe to keep.
/// No reading fails: what is missing or of the wrong type is null, and null reads as the fallback.
///
///     const int level = response()["user_info"]["level"].toInt();
class ServerValue {
public:
    ServerValue() = default;
    explicit ServerValue(Json json);

    /// Null unless `text`, up to its first zero byte, is JSON.
    static ServerValue parse(std::string_view text);
    static ServerValue ofText(std::string_view text);
    /// As decimal text, the way the server sends numbers.
    static ServerValue ofNumber(std::int64_t number);
    static ServerValue ofBool(bool flag);

    ServerValue operator[](std::string_view key) const;
    ServerValue operator[](int index) const;
    /// The elements of an array; none for any other value.
    std::vector<ServerValue> items() const;
    /// The members of an object, sorted by key; none for any other value.
    std::vector<std::pair<std::string, ServerValue>> members() const;
    /// Calls `visit` with each member of an object, sorted by key, without copying the keys; never for any other value.
    void forEachMember(const std::function<void(std::string_view key, const ServerValue& value)>& visit) const;
    /// The number of elements or members.
    int size() const;

    /// Whether there is a value: present and not null.
    explicit operator bool() const { return _json != nullptr; }
    bool has(std::string_view key) const { return static_cast<bool>((*this)[key]); }
    bool isObject() const;
    bool isArray() const;
    bool isText() const;

    /// A text as it is and a number as its digits.
    std::string toText(std::string_view fallback = {}) const;
    /// A number, or the number that a text begins with: "12abc" is 12, "abc" is 0 and only "" gives the fallback.
    /// One that does not fit becomes the nearest that does.
    int toInt(int fallback = 0) const;
    Chips toChips(Chips fallback = 0) const;
    double toDouble(double fallback = 0) const;
    /// A boolean, or a number other than 0.
    bool toBool(bool fallback = false) const;
    /// The numbers of an array, or of a text such as "3,0,12".
    std::vector<int> toInts(char separator = ',') const;

    /// A copy with one member set. Anything but an object counts as an empty one.
    ServerValue with(std::string_view key, const ServerValue& value) const;
    /// Compact JSON with sorted keys.
    std::string dump() const;
    const Json& json() const;

private:
    ServerValue part(const Json& json) const;

    std::shared_ptr<const Json> _json;  ///< empty for null; a part shares the ownership of the whole
};

}  // namespace vorpa
