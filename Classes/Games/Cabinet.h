#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Classes/Games/BaseBonusIndicator.h"
#include "Classes/Games/BaseBonusOut.h"
#include "Classes/Games/BaseLineDrawer.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Widgets/BaseAnimationNode.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/CropNode.h"

namespace vorpa {

/// Gives each member that the layout left out a node of its own, so that the steps need not ask whether it is there.
template <class... Types>
void standIn(Ref<Types>&... members) {
    ((members = members ? members : create<Types>()), ...);
}

/// The nodes of a machine's layout, each bound under its name with a leading underscore. Once it is complete none is
/// null: what the layout lacks is a stand-in that is never on the stage.
struct Cabinet {
    bool bind(std::string_view name, Node* node);
    /// Provides the stand-ins, and warns of those that no machine can do without.
    void complete();

    Ref<Node> gameBasePositionNode;
    Ref<Node> backgroundNode;
    Ref<Node> foregroundNode;
    /// Where the icons turn; a layout's cuts them to the window, and a frame built in code may cover what lies outside.
    Ref<Node> iconsNode;
    Ref<BaseLineDrawer> winLines;
    Ref<BasePayoutMoney> winMoneyBigDrawer;
    Ref<GameUI> gameUI;

    Ref<BaseAnimationNode> scatterEffect1;  ///< over the last reel
    Ref<BaseAnimationNode> scatterEffect2;  ///< over the one before
    Ref<BaseAnimationNode> multiplyEffect;

    // Free spins change the scenery by the timelines "normal" and "bonus" of the first, or by swapping the other two.
    Ref<Node> backgroundAnimationNode;
    Ref<Node> normalBackground;
    Ref<Node> bonusBackground;

    Ref<Node> freeSpinAnimationNode;
    Ref<Node> bonusIn;
    Ref<BaseBonusIndicator> bonusIndicator;
    Ref<BaseBonusOut> bonusOut;

    /// Figures that some layouts carry beside the panels' own, which show the bet and the win instead.
    Ref<BasePayoutMoney> betMoneyDrawer;
    Ref<BasePayoutMoney> totalBetMoneyDrawer;
    Ref<BasePayoutMoney> winMoneyDrawer;

    /// The sprite sheets that a cabinet built in code loads for itself, unloaded as the machine leaves.
    std::vector<std::string> sheets;
};

}  // namespace vorpa
