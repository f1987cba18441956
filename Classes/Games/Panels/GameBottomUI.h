#pragma once

#include "Engine/Scene/Node.h"
#include "Rules/Chips.h"

namespace vorpa {

class BasePayoutMoney;
class GameUI;
class Label;
class Sprite;

/// The bar under the reels: the pay-table button, the bet, the win and the auto-spin counter.
class GameBottomUI : public Node {
public:
    /// Shows a spin's win at once, or adds it to the total of free spins.
    void setWinMoneyString(Chips amount);
    void setWinMoneyNode(bool total);
    void decreaseWinMoney(bool total);
    void setBetMoneyString(Chips totalBet);
    void setSpinCount(int count);
    void setSpinCountVisible(bool visible) { _spinCountUI->setVisible(visible); }

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    GameUI* gameUI = nullptr;

private:
    void touchStop();
    void touchBet();
    void touchPayTable();

    Ref<Node> _nodeWinMoney;
    Ref<Node> _nodeTotalWinMoney;
    Ref<Node> _spinCountUI;
    Ref<BasePayoutMoney> _labelWinMoney;
    Ref<BasePayoutMoney> _labelTotalWinMoney;
    Ref<Label> _labelSpinCount;
    Ref<Label> _labelBetMoney;
    Ref<Sprite> _spinLeftSprite;
};

}  // namespace vorpa
