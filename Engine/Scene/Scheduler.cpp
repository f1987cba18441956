/*
 * Advances the nodes that have work, then lets go of idle and removed ones when the step is over.
 */
#include "Engine/Scene/Scheduler.h"

namespace vorpa {

void Scheduler::wake(Node& node) {
    if (!std::exchange(node._scheduled, true)) _awake.emplace_back(&node);
}

void Scheduler::advance() {
    // The count is taken beforehand, so nodes woken during the step wait for the next; indexing
    // survives the list growing.
    for (std::size_t i = 0, count = _awake.size(); i < count; ++i) {
        if (_awake[i]->isOnStage()) _awake[i]->advance();
    }
}

void Scheduler::releaseRetired() {
    for (const Ref<Node>& node : _awake) {
        node->_scheduled = node->isOnStage() && node->isBusy();
        if (!node->_scheduled) retire(*node);
    }
    std::erase_if(_awake, [](const Ref<Node>& node) { return !node->_scheduled; });
    while (!_retired.empty()) {
        const Ref<Node> node = std::move(_retired.back());  // its destructor may retire others
        _retired.pop_back();
    }
}

}  // namespace vorpa
