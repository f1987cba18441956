/*
 * Decides once, when the layout is loaded, whether the visit is rewarded, and uses that answer for
 * both the chips and the button. Each way through `touchClose` clears the offer.
 */
#include "Classes/Widgets/PageRewardPopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

bool PageRewardPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_chipSprite", _chipSprite);
}

void PageRewardPopup::onNodeLoaded() {
    _rewardAvailable = GameInfo::geti(_offerKey) != 0;
    _chipSprite->setVisible(_rewardAvailable);
}

void PageRewardPopup::onEnter() {
    showDim = true;
    swallowTouches = true;
    BasePopup::onEnter();
    advancePopupList = false;
}

// The guard keeps a second tap during closing from visiting the page twice.
void PageRewardPopup::touchMenu1(Node* sender) {
    if (isClosing()) return;
    visitPage(_page, _rewardAvailable);
    touchClose(sender);
}

// Claimed or declined, the reward is offered no more until the lobby's next answer.
void PageRewardPopup::touchClose(Node* sender) {
    GameInfo::set(_offerKey, 0);
    BasePopup::touchClose(sender);
}

}  // namespace vorpa
