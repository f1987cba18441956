/*
 * Shows one of three messages for the result stored in GameInfo and offers a way to the gifts.
 * Both buttons pass through takeTap, so a tap is acted on only while the popup is open and the
 * button is unused.
 */
#include "Classes/Social/FeedBonusPopup.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Social/FriendsPopup.h"
#include "Classes/Widgets/OpenPopup.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {
namespace {

// The values match the stored number: 1, 2 and 3. Any other, such as 0, leaves all three messages
// hidden.
enum Outcome { kSuccess = 1, kFailure, kLimit };

}  // namespace

bool FeedBonusPopup::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_successNode", _successNode)("_failNode", _failNode)("_limitNode", _limitNode)(
        "_checkBtn", _checkBtn);
}

void FeedBonusPopup::onNodeLoaded() {
    for (Node* message : {_successNode.get(), _failNode.get(), _limitNode.get()})
        message->setVisible(false);
}

void FeedBonusPopup::onEnter() {
    swallowTouches = true;
    showDim = true;
    BasePopup::onEnter();
    advancePopupList = false;
    const int outcome = GameInfo::geti("clicker_bonus_popup");
    _successNode->setVisible(outcome == kSuccess);
    _failNode->setVisible(outcome == kFailure);
    _limitNode->setVisible(outcome == kLimit);
}

bool FeedBonusPopup::takeTap(Node* sender) {
    // Pending actions stop even when the tap is then refused.
    stopAllActions();
    // The closing test comes first, so a tap during closing does not use up the button.
    if (isClosing() || !takeOnce(sender)) return false;
    playButtonSound();
    return true;
}

void FeedBonusPopup::touchMenu1(Node* sender) {
    if (!takeTap(sender)) return;
    // The gifts tab is chosen while the friends popup is being set up, and this popup closes after
    // that.
    openPopup<FriendsPopup>(FriendsPopup::kLayout, {.showDim = true},
                            [](FriendsPopup& friends) { friends.setStartTab(FriendsPopup::Tab::Gifts); });
    close();
}

void FeedBonusPopup::touchClose(Node* sender) {
    if (takeTap(sender)) close();
}

}  // namespace vorpa
