#include "Classes/Bonuses/DailyBonus.h"
#include "Classes/Bonuses/DailyBonusRespinPopup.h"
#include "Classes/Bonuses/VorpaBonusDoubleUp.h"
#include "Classes/Bonuses/VorpaBonusResult.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerBonusClasses(LayoutRegistry& registry) {
    registry.add<DailyBonus>("DailyBonus");
    registry.add<DailyBonusRespinPopup>("DailyBonusRespinPopup");
    registry.add<VorpaBonusDoubleUp>("VorpaBonusDoubleUp");
    registry.add<VorpaBonusResult>("VorpaBonusResult");
}

}  // namespace vorpa
