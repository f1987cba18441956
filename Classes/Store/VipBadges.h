#pragma once

#include <array>
#include <string_view>

#include "Engine/Scene/Node.h"
#include "Rules/VipLevels.h"

namespace vorpa {

/// A picture for each VIP level, named after it in the layout: "_current" "Gold" "Img".
using VipBadges = std::array<Ref<Node>, rules::kVipLevels.size()>;

/// Binds `node` if `name` is `prefix`, a level's name and `suffix`.
bool bindVipBadge(std::string_view name, Node* node, std::string_view prefix, std::string_view suffix,
                  VipBadges& badges);

/// Shows the badge of `level` alone; none for a level outside the table.
void showVipBadge(const VipBadges& badges, int level);

}  // namespace vorpa
