#pragma once

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class Label;

/// Leads the player to the web page for inquiries, and says so when an answer waits there.
class SupportCenter : public BasePopup {
public:
    static bool hasAnswered();

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

private:
    Ref<Label> _messageLabel;
};

}  // namespace vorpa
