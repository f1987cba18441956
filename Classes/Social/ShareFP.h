#pragma once

#include "Classes/Social/SharePopup.h"

namespace vorpa {

/// Offers to share the friend points just collected.
class ShareFP : public SharePopup {
public:
    ShareFP() : SharePopup(shares::kFriendPoints, Entry::Plain) {}

    void setFP(Chips points) { setNumber(points); }
};

}  // namespace vorpa
