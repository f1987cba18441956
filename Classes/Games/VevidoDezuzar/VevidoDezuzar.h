#pragma once

#include "Classes/Games/ZezadivEze/ZezadivEze.h"

namespace vorpa {

/// ZezadivEze with dogs and cats: hearts bring the wilds, free spins begin in silence and cannot be won again.
class VevidoDezuzar : public ZezadivEze {
public:
    static const MachineDescription kDescription;
    static const WildPatternShow kShow;

    VevidoDezuzar() : ZezadivEze(kDescription, kShow) {}
};

}  // namespace vorpa
