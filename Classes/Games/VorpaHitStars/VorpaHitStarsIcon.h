#pragma once

#include "Classes/Games/KeptPictureIcon.h"

namespace vorpa {

/// A symbol of the star machine, and each of its tall wilds. Its animation stands in a holder that does not cut it,
/// and a number that the machine does not know keeps the picture that is shown.
class VorpaHitStarsIcon : public KeptPictureIcon {
public:
    using KeptPictureIcon::KeptPictureIcon;
};

}  // namespace vorpa
