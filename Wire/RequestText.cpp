/*
 * Turns request parameters into one flat text and back. Joining follows the map's sorted order, so
 * equal parameters always give equal text.
 */
#include "Wire/RequestText.h"

#include <vector>

namespace vorpa {
namespace {

constexpr std::string_view kSeparator = "!@#";

}  // namespace

std::string parameterOrEmpty(const RequestParameters& parameters, std::string_view name) {
    const auto parameter = parameters.find(name);
    return parameter == parameters.end() ? std::string() : parameter->second;
}

std::string joinRequestText(const RequestParameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) {
        if (!text.empty()) text += kSeparator;
        text.append(key).append(kSeparator).append(value);
    }
    return text;
}

std::optional<RequestParameters> splitRequestText(std::string_view text) {
    std::vector<std::string_view> words;
    for (auto end = text.find(kSeparator); end != text.npos; end = text.find(kSeparator)) {
        words.push_back(text.substr(0, end));
        text.remove_prefix(end + kSeparator.size());
    }
    // What follows the last separator is a word too, even when empty: "a!@#" gives `a` an empty
    // value, while an empty text is a single word and is refused.
    words.push_back(text);
    if (words.size() % 2 != 0) return std::nullopt;

    RequestParameters parameters;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        // `emplace` leaves an existing key untouched and reports it, so a repeated key refuses the
        // whole text.
        if (!parameters.emplace(words[i], words[i + 1]).second) return std::nullopt;
    }
    return parameters;
}

}  // namespace vorpa
