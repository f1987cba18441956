#pragma once

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class Button;

/// Tells how a friend's feed bonus went, as the lobby's answer says, and leads to the gifts that wait.
class FeedBonusPopup : public BasePopup {
public:
    void touchMenu1(Node* sender = nullptr) override;
    void touchClose(Node* sender = nullptr) override;

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

private:
    /// Whether the tap counts: each button works once.
    bool takeTap(Node* sender);

    Ref<Node> _successNode;
    Ref<Node> _failNode;
    Ref<Node> _limitNode;
    Ref<Button> _checkBtn;
};

}  // namespace vorpa
