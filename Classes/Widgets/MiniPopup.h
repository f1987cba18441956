#pragma once

#include <string>

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class Label;

/// The captions of the confirm and the cancel button, in the order of the children of their groups in the layout.
enum class YesButton { Yes, Collect, Share, Ok, Retry, BuyChips };
enum class NoButton { No, Later };

/// The message box. Screens open it through Classes/Widgets/MessageBox.h.
class MiniPopup : public BasePopup {
public:
    static constexpr const char* kLayout = "res/Popup/mini.lytb";

    void showNoCoinText();

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    std::string message;  ///< empty keeps the layout's text
    int buttonCount = 2;
    YesButton yesButtonIndex = YesButton::Yes;
    NoButton noButtonIndex = NoButton::No;

private:
    void showButtons();

    Ref<Node> _contentNode;  ///< holds the message and the faces
    Ref<Label> _messageLabel;
    Ref<Node> _groupYesNode;
    Ref<Node> _groupNoNode;
    Ref<Node> _noCoinTextSprite;
    Ref<Node> _noticeSprite;
    Ref<Node> _sadSprite;
    Ref<Node> _happySprite;
    Ref<Node> _smileSprite;
};

}  // namespace vorpa
