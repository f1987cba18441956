#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A symbol of the fruit-and-sevens machine: its picture, and its animation in a clip wider than its cell.
class VevurAzedoIcon : public BaseIcon {
public:
    using BaseIcon::BaseIcon;
};

}  // namespace vorpa
