/*
 * Reads `like_us` once on load, and uses it both to show the chip picture and to tell visitPage
 * whether a reward is available.
 */
#include "Classes/Lobby/LikeUsPopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

bool LikeUsPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_chipSprite", _chipSprite);
}

void LikeUsPopup::onNodeLoaded() {
    _rewardAvailable = GameInfo::geti("like_us") != 0;
    _chipSprite->setVisible(_rewardAvailable);
}

void LikeUsPopup::onEnter() {
    showDim = true;
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
}

void LikeUsPopup::touchMenu1(Node* sender) {
    if (isClosing()) return;
    LobbyScene::visitPage(LobbyScene::PageReward::LikeUs, _rewardAvailable);
    // This calls the base directly, as the override below would also set `like_us` to 0.
    BasePopup::touchClose(sender);
}

void LikeUsPopup::touchClose(Node* sender) {
    GameInfo::set("like_us", 0);
    BasePopup::touchClose(sender);
}

}  // namespace vorpa
