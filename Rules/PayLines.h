#pragma once

#include <vector>

#include "Rules/Window.h"

namespace vorpa::rules {

/// The cells of a pay line, in the order in which a run is counted.
using PayLine = std::vector<Cell>;
using PayLines = std::vector<PayLine>;

/// Lines that cross every reel once, from the left, each given by its row on every reel.
PayLines linesThroughRows(std::initializer_list<std::initializer_list<int>> lines);

/// The first `count` of the forty lines that the machines of five reels and three rows share.
PayLines fiveReelLines(int count);

}  // namespace vorpa::rules
