#pragma once

#include "Classes/Social/SharePopup.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {

/// Announces a random box's top prize. Closing it shares that, unless the player has unticked the box; it pays nothing.
class ShareRandomBox : public SharePopup {
public:
    ShareRandomBox() : SharePopup(shares::kRandomBox, Entry::Plain) {}

    void touchClose(Node* sender) override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    void touchShare(Node* sender) override;
    void shareEnded() override;

    Ref<Button> _noShareButton;
    bool _isTicked = true;
};

}  // namespace vorpa
