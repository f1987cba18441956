#pragma once

#include "Classes/Games/KeptPictureIcon.h"

namespace vorpa {

/// A symbol of the three-wheel machines, whose packages may lack a picture or an animation.
class VadozOraveIcon : public KeptPictureIcon {
public:
    using KeptPictureIcon::KeptPictureIcon;
};

}  // namespace vorpa
