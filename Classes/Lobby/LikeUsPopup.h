#pragma once

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

/// Invites the player to like the game's page on the social network, for a reward while the server offers one.
class LikeUsPopup : public BasePopup {
public:
    void touchMenu1(Node* sender = nullptr) override;
    void touchClose(Node* sender = nullptr) override;

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

private:
    Ref<Node> _chipSprite;
    bool _rewardAvailable = false;
};

}  // namespace vorpa
