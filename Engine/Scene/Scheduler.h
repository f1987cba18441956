#pragma once

#include <vector>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// Advances the nodes that have something to do, and keeps removed nodes alive to the end of the step.
class Scheduler {
public:
    void wake(Node& node);
    void retire(Node& node) { _retired.emplace_back(&node); }
    void advance();
    void releaseRetired();

private:
    std::vector<Ref<Node>> _awake;
    std::vector<Ref<Node>> _retired;
};

}  // namespace vorpa
