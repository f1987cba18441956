#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorpa {

using RequestParameters = std::map<std::string, std::string, std::less<>>;

std::string parameterOrEmpty(const RequestParameters& parameters, std::string_view name);

/// Keys and values in turn, joined by "!@#".
std::string joinRequestText(const RequestParameters& parameters);

/// Nothing when a key lacks its value or comes twice, which is how a forged parameter shows.
std::optional<RequestParameters> splitRequestText(std::string_view text);

}  // namespace vorpa
