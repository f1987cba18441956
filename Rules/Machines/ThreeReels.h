#pragma once

#include "Rules/PayLines.h"

namespace vorpa::rules {

/// The twenty-five lines of the three-reel machines, of which they read only the first: the middle row.
inline const PayLines kThreeReelLines = linesThroughRows({
    {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {2, 2, 1}, {1, 1, 2}, {1, 1, 0}, {0, 0, 1}, {2, 1, 0}, {0, 1, 2},
    {2, 1, 2}, {1, 2, 1}, {1, 0, 1}, {0, 1, 0}, {2, 0, 2}, {0, 2, 0}, {2, 2, 1}, {0, 0, 1}, {2, 2, 0},
    {0, 0, 2}, {2, 1, 1}, {1, 2, 2}, {1, 0, 0}, {0, 1, 1}, {1, 2, 0}, {1, 0, 2},
});

/// The row that they pay.
inline constexpr int kMiddleRow = 1;

}  // namespace vorpa::rules
