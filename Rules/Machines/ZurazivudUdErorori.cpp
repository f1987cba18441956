#include "Rules/Machines/ZurazivudUdErorori.h"

namespace vorpa::rules {

std::vector<Cell> holdCrownJewels(HeldCells& held, const Window& window) {
    Window ring = window;
    // The centre is never held: the medallion stands over it.
    ring[kZurazivudUdErororiCentre] = kNoSymbol;
    return held.holdEvery(ring, {kZurazivudUdErororiJackpot});
}

}  // namespace vorpa::rules
