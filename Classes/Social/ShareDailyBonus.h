#pragma once

#include "Classes/Core/Events.h"
#include "Classes/Social/SharePopup.h"

namespace vorpa {

/// Offers to share the daily wheel's top prize. However it closes, it tells the wheel, which is waiting below.
class ShareDailyBonus : public SharePopup {
public:
    ShareDailyBonus() : SharePopup(shares::kDailyBonus, Entry::Modal) {}

    void close() override {
        if (isClosing()) return;
        SharePopup::close();
        dispatch(events::kWheelMaxPrizeClose);
    }
};

}  // namespace vorpa
