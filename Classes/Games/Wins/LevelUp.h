#pragma once

#include "Classes/Widgets/BasePopup.h"

namespace vorpa {

class BasePayoutMoney;

/// Claims the reward for a new level and shows it in a small box. It waits, unseen, in the top bar.
class LevelUp : public BasePopup {
public:
    static constexpr const char* kLayout = "res/MainUi/LevelUp.lytb";

    /// Claims the reward if one is due. After a failure it waits for the next screen.
    void postLevelUpInfo();
    /// The machine on the screen chooses where the box comes up, clear of its controls.
    void placeBox(Vec2 at) { _levelUpBox->setPosition(at); }

    void onEnter() override;
    void requestSuccess() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

private:
    void showLevelUpBox();

    Ref<Node> _levelUpBox;
    Ref<BasePayoutMoney> _levelBMLabel;
    Ref<BasePayoutMoney> _bonusBMLabel;
    bool _isLevelUpRequestReady = false;
};

}  // namespace vorpa
