#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A gem, a crown treasure, a crown jewel or the medallion of Ninefold Riches.
class ZurazivudUdErororiIcon : public BaseIcon {
public:
    using BaseIcon::BaseIcon;
};

}  // namespace vorpa
