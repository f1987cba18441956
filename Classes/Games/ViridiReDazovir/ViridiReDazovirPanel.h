#pragma once

#include "Classes/Widgets/TieredWheel.h"

namespace vorpa {

/// A panel of the dragon's wheel: the tier's free spins, coins on one of two plates, or the tier's jackpot.
class ViridiReDazovirPanel : public WheelPanel {
public:
    static const WheelPanelTable kTable;

    explicit ViridiReDazovirPanel(int code) : WheelPanel(kTable, code) {}
};

}  // namespace vorpa
