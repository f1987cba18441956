/*
 * Tests the middle reel for the respin and overwrites it with superwilds; the test must come
 * first, as it fails afterwards.
 */
#include "Rules/Machines/DazariZuru.h"

#include <algorithm>

namespace vorpa::rules {

bool winsSuperwildRespin(const Window& window) {
    return std::ranges::all_of(window.column(kSuperwildReel), [](Symbol symbol) { return symbol == kDazariZuruHigh; });
}

void applySuperwild(Window& window) {
    for (int row = 0; row < window.rows(); ++row) {
        window[{row, kSuperwildReel}] = kSuperwild;
    }
}

}  // namespace vorpa::rules
