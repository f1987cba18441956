#pragma once

#include "Classes/Games/KeptPictureIcon.h"

namespace vorpa {

/// A symbol of Tycoon Turn, whose package may lack a picture or an animation.
class DuveroveruzOreraIcon : public KeptPictureIcon {
public:
    using KeptPictureIcon::KeptPictureIcon;
};

}  // namespace vorpa
