/*
 * Turns JSON answers into the text that the client reads, with numbers and flags spelled as
 * strings. There are two ways to the same result: spellNumbers rewrites a value in place for
 * toText to write, while spelledText walks an unchanged value and appends straight to one string.
 * A change to how a kind of value is spelled therefore has to be made in both.
 */
#include "Server/Answer.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vorpa::server {
namespace {

template <class Number>
void appendSpelledNumber(std::string& out, Number number) {
    out += '"';
    appendDigits(out, number);
    out += '"';
}

// Recurses through objects and arrays, appending to the same string throughout; a null falls to
// the default case and stays an unquoted null.
void appendSpelled(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool isFirst = true;
            for (const auto& [name, member] : value.get_ref<const Json::object_t&>()) {
                if (!std::exchange(isFirst, false)) out += ',';
                appendJsonString(out, name);
                out += ':';
                appendSpelled(out, member);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool isFirst = true;
            for (const Json& item : value.get_ref<const Json::array_t&>()) {
                if (!std::exchange(isFirst, false)) out += ',';
                appendSpelled(out, item);
            }
            out += ']';
            return;
        }
        case Json::value_t::string:
            appendJsonString(out, value.get_ref<const std::string&>());
            return;
        case Json::value_t::boolean:
            out += value.get<bool>() ? R"("1")" : R"("0")";
            return;
        case Json::value_t::number_integer:
            appendSpelledNumber(out, value.get<std::int64_t>());
            return;
        case Json::value_t::number_unsigned:
            // Read apart from signed numbers, because a value above the largest int64 would turn
            // negative there.
            appendSpelledNumber(out, value.get<std::uint64_t>());
            return;
        case Json::value_t::number_float:
            // The spelling is plain text, which needs no escaping.
            out += fmt::format(R"("{}")", value.get<double>());
            return;
        default:
            out += toText(value);
    }
}

}  // namespace

void spellNumbers(Json& value) {
    if (value.is_structured()) {
        for (Json& member : value) {
            spellNumbers(member);
        }
    } else if (value.is_boolean()) {
        value = value.get<bool>() ? "1" : "0";
    } else if (value.is_number_float()) {
        // Floats have to be tested before is_number, which is true for them too and would leave
        // their spelling to dump instead of fmt, which appendSpelled uses.
        value = fmt::format("{}", value.get<double>());
    } else if (value.is_number()) {
        value = value.dump();
    }
}

Json refusalAnswer(std::string_view reason, int status) {
    return {{"reason", reason}, {"status", std::to_string(status)}};
}

std::string toText(const Json& value) {
    // The replace handler matters: with the library's default one, dump throws on bytes that are
    // not UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void appendJsonString(std::string& out, std::string_view text) {
    // Printable ASCII needs no escaping; anything else is written as the JSON library writes it.
    const bool isPlain =
        std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
    // One quote, backslash, control character or byte beyond ASCII sends the whole text through
    // the library, so a name with an accent takes this way too.
    if (!isPlain) {
        out += toText(Json(text));
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

std::string spelledText(const Json& value) {
    std::string text;
    appendSpelled(text, value);
    return text;
}

}  // namespace vorpa::server
