/*
 * Displays one friend or gift and turns a touch on its button into an event that carries the row's
 * id. The owner fills in the ids, setEntry and setTexts, then picks the button with one of the
 * show methods or hideButton. The same node may be filled many times, so each filling has to
 * replace what the last one left.
 */
#include "Classes/Social/OneFriend.h"

#include "Classes/Core/Events.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

// Parts that a layout doesn't have stay null and are passed over, which lets different row layouts
// share this class.
void setTextOf(Label* label, std::string_view text) {
    if (label) label->setText(text);
}

void setShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

bool OneFriend::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder bind{name, node};
    bind("_profileSprite", _profileSprite);
    bind("_nameLabel", _nameLabel);
    bind("_levelLabel", _levelLabel);
    bind("_moneyLabel", _moneyLabel);
    bind("_giftText", _giftText);
    bind("_feedBonusText", _feedBonusText);
    bind("_sendButton", _sendButton);
    bind("_collectButton", _collectButton);
    bind("_etcInfoGroup", _etcInfoGroup);
    return bind;
}

Handler OneFriend::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchInvite:", &OneFriend::touchInvite)("touchSend:", &OneFriend::touchSend)(
        "touchCollect:", &OneFriend::touchCollect);
}

void OneFriend::onNodeLoaded() {
    showCaption();
}

void OneFriend::setEntry(std::string giftType, std::string pictureUrl) {
    _giftType = std::move(giftType);
    _pictureUrl = std::move(pictureUrl);
    showCaption();
    // The member is passed on, since the parameter has been moved from.
    if (_profileSprite) RemotePicture::show(*_profileSprite, _pictureUrl);
}

void OneFriend::setTexts(std::string_view name, std::string_view level, std::string_view money) {
    setTextOf(_nameLabel, name);
    setTextOf(_levelLabel, level);
    setTextOf(_moneyLabel, money);
}

void OneFriend::onEnter() {
    Node::onEnter();
    showCaption();
}

// A reused row shows only the caption of its present kind.
void OneFriend::showCaption() {
    setShown(_giftText, _giftType == "gift");
    setShown(_feedBonusText, _giftType == "feed_bonus");
}

// Both buttons are set each time, so a reused row can't keep the button of its former entry.
void OneFriend::showButtons(bool send, bool collect) {
    setShown(_sendButton, send);
    setShown(_collectButton, collect);
}

void OneFriend::showInviteButton() {
    showButtons(false, false);
    setShown(_etcInfoGroup, false);
}

void OneFriend::showSendButton() {
    showButtons(true, false);
    setShown(_etcInfoGroup, true);
}

void OneFriend::showCollectButton() {
    showButtons(false, true);
    setShown(_etcInfoGroup, true);
}

void OneFriend::hideButton() {
    // Unlike the show methods, this leaves _etcInfoGroup as it was.
    showButtons(false, false);
}

void OneFriend::touchInvite(Node*) {
    // An empty id marks a row that isn't filled for this action, so the touch is dropped.
    if (!_friendId.empty()) dispatch(events::kInvite, {.friendID = _friendId});
}

void OneFriend::touchSend(Node*) {
    if (!_friendId.empty()) dispatch(events::kSendGift, {.friendID = _friendId});
}

void OneFriend::touchCollect(Node*) {
    if (!_giftId.empty()) dispatch(events::kCollectGift, {.giftID = _giftId});
}

}  // namespace vorpa
