#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A sea treasure or a doubloon of Doubloon Cove.
class VezavizorOzozovevIcon : public BaseIcon {
public:
    using BaseIcon::BaseIcon;
};

}  // namespace vorpa
