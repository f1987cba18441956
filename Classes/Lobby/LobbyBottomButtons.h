#pragma once

#include "Engine/Scene/Layer.h"

namespace vorpa {

class Label;

/// The bar along the bottom of the lobby: four buttons, and the marks of waiting gifts and bonuses.
class LobbyBottomButtons : public Layer {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

private:
    void touchTourney();
    void touchSpecial();
    void touchFriends();
    void touchBonus();

    void setGiFtNumLabel();
    void receivedEnableQuickBonus() { animate(_quickBonusIcon, true); }
    void receivedDisableQuickBonus() { animate(_quickBonusIcon, false); }
    void receivedEnableVorpaBonus() { show(_vorpaBonusIcon, true); }
    void receivedDisableVorpaBonus() { show(_vorpaBonusIcon, false); }

    static void animate(Node* mark, bool on);
    static void show(Node* mark, bool on);

    Ref<Node> _giftIcon;
    Ref<Node> _quickBonusIcon;
    Ref<Node> _vorpaBonusIcon;
    Node* _giftBadge = nullptr;
    Label* _giftCountLabel = nullptr;
};

}  // namespace vorpa
