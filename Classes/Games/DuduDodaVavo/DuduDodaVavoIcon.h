#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A gem of the cascade machine. Its fall is the reels' to keep; it blasts with its layout's "blast".
class DuduDodaVavoIcon : public BaseIcon {
public:
    using BaseIcon::BaseIcon;
};

}  // namespace vorpa
