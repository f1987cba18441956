/*
 * Holds answers and gives each one kDelaySteps later: asked at step 100, it comes at step 112.
 */
#include "Host/AnswerQueue.h"

#include "Engine/Director.h"

namespace vorpa {

AnswerQueue::AnswerQueue() : _stepping(director().eachStep([this] { step(); })) {}

void AnswerQueue::add(std::function<void()> answer) {
    _entries.push_back({director().stepCount() + kDelaySteps, std::move(answer)});
}

void AnswerQueue::step() {
    while (!_entries.empty() && _entries.front().dueStep <= director().stepCount()) {
        // Taken out before the call, so that the answer may add others.
        const auto answer = std::move(_entries.front().answer);
        _entries.pop_front();
        answer();
    }
}

}  // namespace vorpa
