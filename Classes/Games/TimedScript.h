#pragma once

#include <functional>
#include <vector>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// A step of a show at its time from the show's start.
struct TimedStep {
    Seconds at = 0;
    std::function<void()> step;
};

/// A show as it reads, from top to bottom: `{{0, closeDoor}, {1.5, pan}, {3, openClouds}}`. The steps are in the order
/// of their times.
using TimedScript = std::vector<TimedStep>;

/// Plays `script` as one sequence of `node`'s actions, which end with the node's.
void play(Node& node, const TimedScript& script);

}  // namespace vorpa
