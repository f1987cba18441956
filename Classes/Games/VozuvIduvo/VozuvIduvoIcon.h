#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A symbol of the card machine: a rank on the reels or a suit in the column beside them. A number that it has no
/// picture for keeps the picture that is shown, loads no animation and pays nothing.
class VozuvIduvoIcon : public BaseIcon {
public:
    using BaseIcon::BaseIcon;
};

}  // namespace vorpa
