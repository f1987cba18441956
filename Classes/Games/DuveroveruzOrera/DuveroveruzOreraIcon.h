#pragma once

#include "Classes/Games/KeptPictureIcon.h"

namespace vorpa {

/// A symbol of Tycoon Turn, with a blurred picture while its reel turns; the blank has none and stays sharp.
class DuveroveruzOreraIcon : public KeptPictureIcon {
public:
    using KeptPictureIcon::KeptPictureIcon;

    void changeBlurIcon(rules::Symbol symbol) override;
};

}  // namespace vorpa
