#pragma once

#include "Classes/Games/BaseSlot.h"

namespace vorpa {

/// The classic machine's reels and pays in a penthouse.
class DidIrived : public BaseSlot {
public:
    static const MachineDescription kDescription;

    DidIrived() : BaseSlot(kDescription) {}
};

}  // namespace vorpa
