#pragma once

#include "Engine/Scene/Node.h"

namespace vorpa {

class BasePayoutMoney;

/// The free spins that a spin has won, which pop up over the reels with three beats and vanish.
class VorpaHitStarsGetFreeSpinText : public Node {
public:
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

    /// Writes the count, unseen until `startLabelAni`.
    void setLabel(int count);
    /// The three beats; the count ends unseen.
    void startLabelAni();

private:
    Ref<BasePayoutMoney> _freeSpinLabel;
};

}  // namespace vorpa
