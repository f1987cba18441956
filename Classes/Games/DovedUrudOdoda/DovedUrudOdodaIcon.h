#pragma once

#include "Classes/Games/KeptPictureIcon.h"

namespace vorpa {

/// A symbol of the Mirrorball. A winning wild plays the loop of its factor, "x1_loop" while it has none.
class DovedUrudOdodaIcon : public KeptPictureIcon {
public:
    using KeptPictureIcon::KeptPictureIcon;

    void animate() override;
    using BaseIcon::animate;
};

}  // namespace vorpa
