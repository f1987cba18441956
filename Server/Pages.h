#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorpa::server {

inline constexpr std::string_view kStorePage = "/store";
inline constexpr std::string_view kCommunityPage = "/community";

/// The HTML of a page that the game opens in the player's browser; nothing for any other path.
std::optional<std::string> findPage(std::string_view path);

}  // namespace vorpa::server
