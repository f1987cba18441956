#pragma once

#include <string>

#include "Engine/Scene/Node.h"

namespace vorpa {

class Button;
class Label;
class Sprite;

/// One row of the friends popup: a friend, or a gift that waits, with the button to send or collect. The popup
/// fills it, and hears its buttons through events.
class OneFriend : public Node {
public:
    /// Fills the row anew, whatever it showed before; the picture of an earlier entry can no longer arrive.
    void setEntry(std::string giftType, std::string pictureUrl);
    void setTexts(std::string_view name, std::string_view level, std::string_view money);

    void showInviteButton();
    void showSendButton();
    void showCollectButton();
    void hideButton();

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    std::string _friendId;
    std::string _giftId;

private:
    void touchInvite(Node* sender);
    void touchSend(Node* sender);
    void touchCollect(Node* sender);
    void showButtons(bool send, bool collect);
    void showCaption();

    std::string _giftType;
    std::string _pictureUrl;
    Ref<Sprite> _profileSprite;
    Ref<Label> _nameLabel;
    Ref<Label> _levelLabel;
    Ref<Label> _moneyLabel;
    Ref<Node> _giftText;
    Ref<Node> _feedBonusText;
    Ref<Button> _sendButton;
    Ref<Button> _collectButton;
    Ref<Node> _etcInfoGroup;
};

}  // namespace vorpa
