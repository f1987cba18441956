#pragma once

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

/// The server's current notice, which is one picture from the web.
class NoticePopup : public BasePopup {
public:
    void touchClose(Node* = nullptr) override { close(); }

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    Ref<Node> _spriteNode;
};

}  // namespace vorpa
