#pragma once

#include <string>

#include "Classes/Widgets/BasePopup.h"
#include "Rules/Chips.h"

namespace vorpa {

class Button;
class Label;
class Sprite;

/// A gift, or only a message, from the support team or the game's page.
class GiftItem : public BasePopup {
public:
    void touchMenu1(Node* sender = nullptr) override;

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

    void requestSuccess() override;
    void requestFailed() override;
    void requestRejected() override { requestFailed(); }

    // Set by the opener.
    std::string message;
    std::string imagePath;  ///< below "res/"; empty for the standard picture of `itemType`
    std::string itemType;
    std::string giftId;
    bool isGift = false;
    bool isSupport = false;
    bool isFanpage = false;

private:
    void showPicture();
    void payOut(Chips amount);

    Ref<Sprite> _itemSprite;
    Ref<Label> _messageLabel;
    Ref<Node> _supportTextSprite;
    Ref<Node> _fanpageTextSprite;
    Ref<Button> _collectBtn;
    Ref<Button> _okBtn;
};

}  // namespace vorpa
