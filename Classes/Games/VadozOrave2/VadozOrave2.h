#pragma once

#include "Classes/Games/VadozOrave/VadozOrave.h"

namespace vorpa {

/// Clover Carousel II: the first edition's play on the server's strips of sixty, with pays, pictures and sounds of its
/// own. Its wheels wait above the reels, which slide away to show them.
class VadozOrave2 : public VadozOrave {
public:
    static const MachineDescription kDescription;
    static const VadozOraveEdition kEdition;

    VadozOrave2() : VadozOrave(kDescription, kEdition) {}

protected:
    /// Only the length: the strips are the server's.
    void makeReelIndex() override;
};

}  // namespace vorpa
