/*
 * Shows one friend with a picture, a name and a tick box, and keeps the shared list
 * GameInfo::inviteFriendIds in step with the box. setFriend supplies the id that each touch then
 * adds to the list or takes out of it.
 */
#include "Classes/Social/InviteFriendCell.h"

#include <algorithm>

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/RemotePicture.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

bool InviteFriendCell::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_profileSprite", _profileSprite)("_nameLabel", _nameLabel)("_inviteButton",
                                                                                                _inviteButton);
}

Handler InviteFriendCell::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchMenu2", &InviteFriendCell::touchInvite);
}

void InviteFriendCell::onNodeLoaded() {
    _isSelected = false;
    // The highlight is the reverse of the tick: the button is lit while the friend is not
    // selected.
    _inviteButton->setHighlighted(true);
}

void InviteFriendCell::setFriend(const std::string& id, const std::string& name, const std::string& pictureUrl) {
    _friendId = id;
    _nameLabel->setText(name);
    RemotePicture::show(*_profileSprite, pictureUrl);
}

// The list holds each ticked friend once, so that exactly the ticked ones are invited.
void InviteFriendCell::touchInvite(Node*) {
    _isSelected = !_isSelected;
    _inviteButton->setHighlighted(!_isSelected);
    std::vector<std::string>& ids = GameInfo::getInstance().inviteFriendIds;
    // With 7 and 9 in the list, ticking 8 gives 7, 9, 8, and unticking 7 then leaves 9, 8.
    std::erase(ids, _friendId);
    if (_isSelected) ids.push_back(_friendId);
}

}  // namespace vorpa
