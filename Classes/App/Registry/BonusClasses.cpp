/*
 * Links the names that layouts use for the daily wheels, the other bonus games, their buttons and
 * the small reward popups to the classes that carry them out.
 */
#include "Classes/Bonuses/DailyBonus.h"
#include "Classes/Bonuses/DailyBonusRespinPopup.h"
#include "Classes/Bonuses/PlayDailyWin.h"
#include "Classes/Bonuses/RazaHat.h"
#include "Classes/Bonuses/RedOrBlue.h"
#include "Classes/Bonuses/SmallRewards.h"
#include "Classes/Bonuses/SpecialBonus.h"
#include "Classes/Bonuses/SpecialBonusButton.h"
#include "Classes/Bonuses/VorpaBonusDoubleUp.h"
#include "Classes/Bonuses/VorpaBonusResult.h"
#include "Classes/Bonuses/WheelOfLuck.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerBonusClasses(LayoutRegistry& registry) {
    // DailyBonus::open() reads its layout as this type and gives up with null when it gets none.
    registry.add<DailyBonus>("DailyBonus");
    // add() is given a name and nothing else; this class's default constructor supplies its own
    // purchase kind and price.
    registry.add<DailyBonusRespinPopup>("DailyBonusRespinPopup");
    registry.add<VorpaBonusDoubleUp>("VorpaBonusDoubleUp");
    registry.add<VorpaBonusResult>("VorpaBonusResult");
    registry.add<SpecialBonus>("SpecialBonus");
    registry.add<SpecialBonusButton>("SpecialBonusButton");
    registry.add<WheelOfLuckButton>("WheelOfLuckButton");
    registry.add<RedOrBlueButton>("RedOrBlueButton");
    registry.add<WheelOfLuck>("WheelOfLuck");
    registry.add<RedOrBlue>("RedOrBlue");
    registry.add<PlayDailyWin>("PlayDailyWin");
    // Like the two classes after it, this one comes in through a header of another name.
    registry.add<NotificationChip>("NotificationChip");
    registry.add<PetReward>("PetReward");
    registry.add<OpenRandomBoxPopup>("OpenRandomBoxPopup");
    registry.add<RazaHat>("RazaHat");
}

}  // namespace vorpa
