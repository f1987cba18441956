#include "Classes/Games/Cabinet.h"

#include "Engine/Base/Log.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {
namespace {

void warnIfMissing(const Node* member, std::string_view name) {
    if (!member) logging::warn("The machine's layout has no member {}", name);
}

}  // namespace

bool Cabinet::bind(std::string_view name, Node* node) {
    MemberBinder member{name, node};
    member("_gameBasePositionNode", gameBasePositionNode)("_backgroundNode", backgroundNode);
    member("_foregroundNode", foregroundNode)("_iconsNode", iconsNode)("_winLines", winLines);
    member("_winMoneyBigDrawer", winMoneyBigDrawer)("_gameUI", gameUI);
    member("_scatterEffect1", scatterEffect1)("_scatterEffect2", scatterEffect2)("_multiplyEffect", multiplyEffect);
    member("_backgroundAnimationNode", backgroundAnimationNode);
    member("_normalBackground", normalBackground)("_bonusBackground", bonusBackground);
    member("_freeSpinAnimationNode", freeSpinAnimationNode)("_bonusIn", bonusIn);
    member("_betMoneyDrawer", betMoneyDrawer)("_totalBetMoneyDrawer", totalBetMoneyDrawer);
    member("_WinMoneyDrawer", winMoneyDrawer);
    return member("_bonusIndicator", bonusIndicator)("_bonusOut", bonusOut);
}

void Cabinet::complete() {
    // Warnings come before `standIn`, which would fill the nulls they look for. A missing `gameUI`
    // is first read from its own layout, so a bare node is only the last resort.
    warnIfMissing(iconsNode, "_iconsNode");
    warnIfMissing(gameUI, "_gameUI");
    if (!gameUI) gameUI = readLayout<GameUI>(GameUI::kLayout);
    standIn(gameBasePositionNode, backgroundNode, foregroundNode, iconsNode, winLines, winMoneyBigDrawer, gameUI);
    standIn(scatterEffect1, scatterEffect2, multiplyEffect, backgroundAnimationNode, normalBackground, bonusBackground);
    standIn(freeSpinAnimationNode, bonusIn, bonusIndicator, bonusOut);
}

}  // namespace vorpa
