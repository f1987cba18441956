/*
 * Starts a further DailyBonus round on the running scene, and announces the end of the bonus
 * before the base class's exit.
 */
#include "Classes/Bonuses/DailyBonusRespinPopup.h"

#include "Classes/Bonuses/DailyBonus.h"
#include "Classes/Core/Events.h"
#include "Engine/Director.h"

namespace vorpa {

void DailyBonusRespinPopup::startSpin() const {
    DailyBonus::open(*director().runningScene(), 1);
}

void DailyBonusRespinPopup::onExit() {
    dispatch(events::kVorpaBounsEnd);
    RespinOffer::onExit();
}

}  // namespace vorpa
