#pragma once

#include "Classes/Social/SharePopup.h"

namespace vorpa {

/// Offers to share the top prize of the wheel of luck.
class ShareWheelOfLuck : public SharePopup {
public:
    ShareWheelOfLuck() : SharePopup(shares::kWheelOfLuck, Entry::Plain) {}
};

}  // namespace vorpa
