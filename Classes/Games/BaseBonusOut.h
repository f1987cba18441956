#pragma once

#include "Classes/Games/MachineDescription.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/BasePayoutMoney.h"

namespace vorpa {

/// The screen that ends a run of free spins with its total. The machine plays its timeline "once".
class BaseBonusOut : public Node {
public:
    /// A sheet of glyphs is for "totalWinMoneyDrawer", a ".fnt" file for "_BMtotalWinMoneyDrawer".
    void setBonusOutSceneInfo(const PayoutFont& font, Chips totalWinMoney);
    /// Pops the total in, counts it up, holds it and fades it out.
    void setLabelSchdule();

    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void onNodeLoaded() override;

private:
    void setLabelOption(const PayoutFont& font);
    void setVisibleHeadSprite();
    void showTotal();

    Ref<BasePayoutMoney> _totalWinMoneyDrawer;
    Ref<BaseBMLabel> _BMtotalWinMoneyDrawer;
    Ref<Node> _headSprite;
    /// The one of the two that shows the total, as a node and as a figure.
    Node* _label = nullptr;
    CountingFigure* _figure = nullptr;
    Chips _totalWinMoney = 0;
};

}  // namespace vorpa
