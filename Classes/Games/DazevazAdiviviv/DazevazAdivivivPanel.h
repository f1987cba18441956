#pragma once

#include "Classes/Widgets/TieredWheel.h"

namespace vorpa {

/// A panel of the manor's wheel: coins written over the tier's plate, free spins, the tier's jackpot or the step up.
class DazevazAdivivivPanel : public WheelPanel {
public:
    static const WheelPanelTable kTable;

    explicit DazevazAdivivivPanel(int code) : WheelPanel(kTable, code) {}
};

}  // namespace vorpa
