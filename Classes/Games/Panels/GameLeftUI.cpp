/*
 * Shows or hides the pet's badge from two values of the user info. Entering the stage dispatches
 * the same refresh event that the node listens to, so the first drawing and later updates take one
 * path through refresh().
 */
#include "Classes/Games/Panels/GameLeftUI.h"

#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

constexpr int kBoostSeconds = 24 * 60 * 60;

}  // namespace

bool GameLeftUI::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_rightGroupNode", _rightGroupNode)("_rightSprite", _rightSprite);
}

void GameLeftUI::onNodeLoaded() {
    listen(events::kRefreshGameLeftUi, &GameLeftUI::refresh);
}

void GameLeftUI::onEnter() {
    dispatch(events::kRefreshGameLeftUi);
}

void GameLeftUI::refresh() {
    const std::int64_t boost = GameInfo::userInfo()["pet_xp_boost_value"].toInt();
    const int used = GameInfo::userInfo()["pet_xp_used_time"].toInt();
    const std::string picture = fmt::format("res/IngameUi/pet_{}00.png", boost + 1);
    // The picture's number is one above the boost: a boost of 1 needs pet_200.png. A missing
    // picture hides the badge, as does a used time below 0 or from 86400 up.
    const bool shown = boost > 0 && used >= 0 && used < kBoostSeconds && hasImage(picture);
    _rightGroupNode->setVisible(shown);
    if (shown) _rightSprite->setImage(picture);
}

}  // namespace vorpa
