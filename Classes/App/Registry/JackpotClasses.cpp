#include "Classes/Jackpot/HeadPopup.h"
#include "Classes/Jackpot/SlideNotification.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {

void registerJackpotClasses(LayoutRegistry& registry) {
    registry.add<HeadPopup>("HeadPopup");
    registry.add<SlideNotification>("SlideNotification");
}

}  // namespace vorpa
