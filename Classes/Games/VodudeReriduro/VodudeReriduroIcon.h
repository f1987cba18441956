#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A pumpkin of the patch, a bomb or a ghost, and the lock over a rainbow pumpkin in free spins. A number that it has
/// no picture for keeps the picture that is shown, loads no animation and pays nothing.
class VodudeReriduroIcon : public BaseIcon {
public:
    using BaseIcon::BaseIcon;
};

}  // namespace vorpa
