#pragma once

#include <deque>
#include <functional>

#include "Engine/Base/Subscription.h"

namespace vorpa {

/// Callbacks held by subscriptions. A callback may add, cancel and call again; one added during a call misses it.
template <class... Args>
class CallbackList {
public:
    Subscription add(std::function<void(Args...)> callback) {
        dropCancelled();
        auto subscription = Subscription::open();
        _entries.push_back({subscription.interest(), std::move(callback)});
        return subscription;
    }

    void operator()(Args... args) {
        ++_depth;
        for (std::size_t i = 0, count = _entries.size(); i < count; ++i) {
            if (_entries[i].interest) _entries[i].callback(args...);
        }
        --_depth;
    }

    void cancelAll() {
        for (const Entry& entry : _entries)
            entry.interest.finish();
    }

    int activeCount() const {
        int count = 0;
        for (const Entry& entry : _entries)
            count += entry.interest ? 1 : 0;
        return count;
    }

private:
    struct Entry {
        Interest interest;
        std::function<void(Args...)> callback;
    };

    void dropCancelled() {
        if (_depth == 0) std::erase_if(_entries, [](const Entry& entry) { return !entry.interest; });
    }

    std::deque<Entry> _entries;  // a deque, so that growing does not move the callback that is running
    int _depth = 0;
};

}  // namespace vorpa
