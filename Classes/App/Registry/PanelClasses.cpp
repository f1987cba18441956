/*
 * Links the names that layouts use for the panels around a running machine, and for the big win
 * and level-up displays, to their classes.
 */
#include "Classes/Games/Panels/GameBottomUI.h"
#include "Classes/Games/Panels/GameLeftUI.h"
#include "Classes/Games/Panels/GameRightUI.h"
#include "Classes/Games/Panels/GameSelectBetUI.h"
#include "Classes/Games/Panels/GameUI.h"
#include "Classes/Games/Wins/BigWin.h"
#include "Classes/Games/Wins/LevelUp.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerPanelClasses(LayoutRegistry& registry) {
    registry.add<BigWin>("BigWin");
    // The panels are registered singly, so a layout may name one without GameUI.
    registry.add<GameBottomUI>("GameBottomUI");
    registry.add<GameLeftUI>("GameLeftUI");
    registry.add<GameRightUI>("GameRightUI");
    registry.add<GameSelectBetUI>("GameSelectBetUI");
    registry.add<GameUI>("GameUI");
    registry.add<LevelUp>("LevelUp");
}

}  // namespace vorpa
