/*
 * Reads the "review" value once, when the layout has loaded, and uses that one reading both to
 * show the chip picture and to tell the lobby's page visit whether a reward is due.
 */
#include "Classes/Social/RateUsPopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Lobby/LobbyScene.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

bool RateUsPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_chipSprite", _chipSprite);
}

void RateUsPopup::onNodeLoaded() {
    _hasReviewReward = GameInfo::geti("review") != 0;
    _chipSprite->setVisible(_hasReviewReward);
}

void RateUsPopup::onEnter() {
    showDim = true;
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
}

void RateUsPopup::touchMenu1(Node* sender) {
    if (isClosing()) return;
    LobbyScene::visitPage(LobbyScene::PageReward::Review, _hasReviewReward);
    // Goes to the base's close, since this class's own would set "review" to 0.
    BasePopup::touchClose(sender);
}

void RateUsPopup::touchClose(Node* sender) {
    GameInfo::set("review", 0);
    BasePopup::touchClose(sender);
}

}  // namespace vorpa
