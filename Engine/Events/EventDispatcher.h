#pragma once

#include <map>
#include <string>

#include "Engine/Base/CallbackList.h"
#include "Engine/Events/Event.h"

namespace vorpa {

/// Every listener of the run. The game reaches it through the functions of Event.h.
class EventDispatcher {
public:
    Subscription add(std::string_view name, ListenerLife life, std::function<void(const void*)> handler);
    /// Touches are routed through the scene graph; this only lets a wipe end a node's listening.
    Subscription addTouchListener() { return _touchListeners.add({}); }
    void dispatch(std::string_view name, const void* payload);
    void wipe();
    int listenerCount() const;

private:
    using Table = std::map<std::string, CallbackList<const void*>, std::less<>>;

    Table _untilWipe;
    Table _wholeRun;
    CallbackList<> _touchListeners;
};

}  // namespace vorpa
