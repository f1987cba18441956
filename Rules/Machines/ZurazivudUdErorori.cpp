#include "Rules/Machines/ZurazivudUdErorori.h"

namespace vorpa::rules {

std::vector<Cell> holdCrownJewels(HeldCells& held, const Window& window) {
    Window ring = window;
    // The centre is never held: the medallion stands over it.
    ring[kZurazivudUdErororiCentre] = kNoSymbol;
    return held.holdEvery(ring, {kZurazivudUdErororiJackpot});
}

int crownJewelsAtTheEnd(const HeldCells& held, const Window& window) {
    int count = window[kZurazivudUdErororiCentre] == kZurazivudUdErororiJackpot ? 1 : 0;
    for (int row = 0; row < window.rows(); ++row) {
        for (int column = 0; column < window.columns(); ++column) {
            count += held.isHeld({row, column}) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace vorpa::rules
