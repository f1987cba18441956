#pragma once

#include <string>

#include "Engine/Scene/Node.h"

namespace vorpa {

class Button;
class Label;
class Sprite;

/// A social-network friend who does not play yet, with a tick box for the invitation.
class InviteFriendCell : public Node {
public:
    void setFriend(const std::string& id, const std::string& name, const std::string& pictureUrl);
    bool isSelected() const { return _isSelected; }

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

private:
    void touchInvite(Node* sender);

    Ref<Sprite> _profileSprite;
    Ref<Label> _nameLabel;
    Ref<Button> _inviteButton;
    std::string _friendId;
    bool _isSelected = false;
};

}  // namespace vorpa
