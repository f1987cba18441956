#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "Engine/Base/Subscription.h"

namespace vorpa {

/// Makes a practice plug-in answer a moment later and in the order it was asked, as a real one does.
class AnswerQueue {
public:
    static constexpr int kDelaySteps = 12;

    AnswerQueue();

    void add(std::function<void()> answer);

private:
    struct Entry {
        std::int64_t dueStep;
        std::function<void()> answer;
    };

    void step();

    std::deque<Entry> _entries;
    Subscription _stepping;
};

}  // namespace vorpa
