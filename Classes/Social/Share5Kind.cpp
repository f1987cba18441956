/*
 * Shows the symbol, shrunk to fit, and passes the machine's name on for the share text.
 */
#include "Classes/Social/Share5Kind.h"

#include <algorithm>

#include "Engine/Layout/Binders.h"

namespace vorpa {
namespace {

constexpr float kIconRoom = 160;

}  // namespace

bool Share5Kind::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_iconSprite", _iconSprite);
}

void Share5Kind::setIcon(std::string_view picture) {
    if (picture.empty() || !_iconSprite->setImage(picture)) return;
    const Size size = _iconSprite->contentSize();
    // A picture of 320 by 200 gets 160 / 320 = 0.5, while one of 100 by 80 gets 160 / 160 = 1, so
    // small ones are not enlarged.
    _iconSprite->setScale(kIconRoom / std::max({size.width, size.height, kIconRoom}));
}

void Share5Kind::setAchievement(const Achievement& achievement) {
    setIcon(achievement.picture);
    setSlotName(achievement.slotName);
}

}  // namespace vorpa
