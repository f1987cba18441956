#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Server/Answer.h"

namespace vorpa::server {

/// Writes a state's compact JSON text straight from its struct, without building the JSON value first: the same text
/// as `toText(Json(value))`, byte for byte. What it has no quicker way for, it writes through the JSON value.
template <class Value>
void appendStateText(std::string& out, const Value& value);

/// Whether two states would be stored alike: their members compared one by one.
template <class Value>
bool sameState(const Value& one, const Value& other) {
    if constexpr (std::equality_comparable<Value>) {
        return one == other;
    } else {
        return Json(one) == Json(other);
    }
}

namespace stateText {

template <class>
inline constexpr bool kIsList = false;
template <class Item, class Allocator>
inline constexpr bool kIsList<std::vector<Item, Allocator>> = true;
template <class Item, std::size_t size>
inline constexpr bool kIsList<std::array<Item, size>> = true;

template <class>
inline constexpr bool kIsNamedMap = false;
// Only in the order of their names, as the JSON library keeps an object's members.
template <class Item, class Allocator>
inline constexpr bool kIsNamedMap<std::map<std::string, Item, std::less<std::string>, Allocator>> = true;
template <class Item, class Allocator>
inline constexpr bool kIsNamedMap<std::map<std::string, Item, std::less<>, Allocator>> = true;

/// A member of a state's struct: its name, as it starts the member's text, and how its value is written.
template <class State>
struct Member {
    std::string_view name;
    std::string_view key;  ///< `"name":`
    void (*append)(std::string& out, const State& state);
};

/// The members in the order of their names, as the JSON library keeps an object's.
template <class State, std::size_t count>
std::array<Member<State>, count> byName(std::array<Member<State>, count> members) {
    std::ranges::sort(members, {}, &Member<State>::name);
    return members;
}

template <class State, std::size_t count>
void appendObject(std::string& out, const State& state, const std::array<Member<State>, count>& members) {
    out += '{';
    for (const Member<State>& member : members) {
        if (&member != members.data()) out += ',';
        out += member.key;
        member.append(out, state);
    }
    out += '}';
}

}  // namespace stateText

template <class Value>
void appendStateText(std::string& out, const Value& value) {
    if constexpr (std::is_same_v<Value, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, char>) {
        appendDigits(out, value);
    } else if constexpr (std::is_same_v<Value, std::string>) {
        appendJsonString(out, value);
    } else if constexpr (requires { Value::appendMembers(out, value); }) {
        Value::appendMembers(out, value);
    } else if constexpr (stateText::kIsList<Value>) {
        out += '[';
        for (auto item = value.begin(); item != value.end(); ++item) {
            if (item != value.begin()) out += ',';
            appendStateText(out, *item);
        }
        out += ']';
    } else if constexpr (stateText::kIsNamedMap<Value>) {
        out += '{';
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (member != value.begin()) out += ',';
            appendJsonString(out, member->first);
            out += ':';
            appendStateText(out, member->second);
        }
        out += '}';
    } else {
        out += toText(Json(value));
    }
}

}  // namespace vorpa::server
