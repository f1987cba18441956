#pragma once

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

/// Asks the player to rate the game in the store; while the server offers a reward, rating claims it first.
class RateUsPopup : public BasePopup {
public:
    void touchMenu1(Node* sender = nullptr) override;
    void touchClose(Node* sender = nullptr) override;

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

private:
    Ref<Node> _chipSprite;
    bool _hasReviewReward = false;
};

}  // namespace vorpa
