/*
 * Makes the share button a tick box and leaves the sharing to the close button: one flips
 * _isTicked, the other reads it.
 */
#include "Classes/Social/ShareRandomBox.h"

#include "Classes/Widgets/Indicator.h"
#include "Engine/Layout/Binders.h"

namespace vorpa {

bool ShareRandomBox::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    return MemberBinder{name, node}("_noShareButton", _noShareButton);
}

void ShareRandomBox::touchShare(Node*) {
    _isTicked = !_isTicked;
    _noShareButton->setImage(Button::State::Normal,
                             _isTicked ? "res/Popup/btn_share_1.png" : "res/Popup/btn_share_2.png");
}

void ShareRandomBox::touchClose(Node* sender) {
    if (_isTicked) {
        // Calls the base's version by name, because this class's own touchShare would only flip
        // the tick.
        SharePopup::touchShare(sender ? sender : this);
    } else {
        SharePopup::touchClose(sender);
    }
}

void ShareRandomBox::shareEnded() {
    Indicator::hideIndicator();
    close();
}

}  // namespace vorpa
