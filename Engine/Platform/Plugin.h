#pragma once

#include "Engine/Base/Subscription.h"

namespace vorpa {

/// What the plug-ins share: every result goes to the one listener set last, on the main thread, in a later step.
template <class Listener>
class Plugin {
public:
    virtual ~Plugin() = default;

    /// The listener hears until the subscription ends or another is set. A node passes the result to `keep`.
    Subscription setListener(Listener& listener) {
        _listening.finish();
        auto subscription = Subscription::open();
        _listener = &listener;
        _listening = subscription.interest();
        return subscription;
    }

protected:
    Listener* listener() const { return _listening ? _listener : nullptr; }

private:
    Listener* _listener = nullptr;
    Interest _listening;
};

}  // namespace vorpa
