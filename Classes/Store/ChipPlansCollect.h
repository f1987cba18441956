#pragma once

#include "Classes/Widgets/BasePopup.h"
#include "Rules/Chips.h"

namespace vorpa {

/// Hands out the day's chips of a plan that the player has bought.
class ChipPlansCollect : public BasePopup {
public:
    // Set by the opener.
    int planKind = 0;  ///< 0 the 5.99 plan, 1 the 34.99 plan
    int dayCount = 0;
    Chips chipAmount = 0;
};

}  // namespace vorpa
