#pragma once

#include "Classes/Core/ServerValue.h"
#include "Engine/Scene/Layer.h"

namespace vorpa {

class BasePayoutMoney;
class Label;
class Sprite;

/// The top bar's banner that announces another player's win. It is visible exactly while it slides.
class SlideNotification : public Layer {
public:
    /// Fills the banner from `notificationEntry` and slides it in and out again.
    void setUserInfo();

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    ServerValue notificationEntry;

private:
    void setWinTypeSprite();
    void setSlotNameSprite();
    void moveSlideNotiPopup();
    void hideSlideNotiPopup();

    Ref<Node> _notificationNode;
    Ref<Node> _slotName;  ///< a child for each machine, tagged with its kind
    Ref<Node> _winType;
    Ref<Sprite> _userPhoto;
    Ref<Label> _userName;
    Ref<BasePayoutMoney> _userMoney;
};

}  // namespace vorpa
