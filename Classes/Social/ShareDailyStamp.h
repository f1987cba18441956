#pragma once

#include "Classes/Social/SharePopup.h"

namespace vorpa {

/// Offers to share a run of daily stamps.
class ShareDailyStamp : public SharePopup {
public:
    ShareDailyStamp() : SharePopup(shares::kDailyStamp, Entry::Plain) {}

    /// The first day is 0.
    void setDay(int index) { setNumber(Chips{index} + 1); }
};

}  // namespace vorpa
