/*
 * Links the names that layouts use for the jackpot popups, the jackpot wheel and the sliding
 * notice to their classes.
 */
#include "Classes/Jackpot/HeadPopup.h"
#include "Classes/Jackpot/JackpotAgainPopup.h"
#include "Classes/Jackpot/RecentJackpotPopup.h"
#include "Classes/Jackpot/SelectJackpotPopup.h"
#include "Classes/Jackpot/SlideNotification.h"
#include "Classes/Jackpot/VorpaJackpotPopup.h"
#include "Classes/Jackpot/VorpaJackpotWheel.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerJackpotClasses(LayoutRegistry& registry) {
    // The text is what a layout has to spell, so it changes together with the layouts and not with
    // the C++ name alone.
    registry.add<HeadPopup>("HeadPopup");
    registry.add<JackpotAgainPopup>("JackpotAgainPopup");
    registry.add<RecentJackpotPopup>("RecentJackpotPopup");
    registry.add<SelectJackpotPopup>("SelectJackpotPopup");
    registry.add<SlideNotification>("SlideNotification");
    registry.add<VorpaJackpotPopup>("VorpaJackpotPopup");
    registry.add<VorpaJackpotWheel>("VorpaJackpotWheel");
}

}  // namespace vorpa
