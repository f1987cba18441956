/*
 * Matches layout nodes to VIP levels by name and shows one at a time; badge and level share an
 * index.
 */
#include "Classes/Store/VipBadges.h"

namespace vorpa {

bool bindVipBadge(std::string_view name, Node* node, std::string_view prefix, std::string_view suffix,
                  VipBadges& badges) {
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    // With "_current" and "Img", "_currentGoldImg" leaves 15 - 8 - 3 = 4 letters, "Gold".
    const std::string_view level = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    for (std::size_t index = 0; index < badges.size(); ++index) {
        if (rules::kVipLevels[index].name == level) {
            badges[index] = node;
            return true;
        }
    }
    return false;
}

void showVipBadge(const VipBadges& badges, int level) {
    for (int index = 0; index < std::ssize(badges); ++index) {
        // A layout may leave out badges; their places stay null.
        if (badges[index]) badges[index]->setVisible(index == level);
    }
}

}  // namespace vorpa
