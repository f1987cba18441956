#pragma once

#include "Classes/Social/SharePopup.h"

namespace vorpa {

/// Offers to share that the player has invited friends.
class ShareInvite : public SharePopup {
public:
    ShareInvite() : SharePopup(shares::kInvite, Entry::Plain) {}
};

}  // namespace vorpa
