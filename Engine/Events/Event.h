#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "Engine/Base/Subscription.h"

namespace vorpa {

struct NoPayload {};

/// The name of an event together with the type of what it carries.
template <class Payload = NoPayload>
struct Event {
    std::string_view name;
};

/// Sent when the player presses the back key.
inline constexpr Event<> kBackKey{"BACK_KEY"};

enum class ListenerLife { UntilWipe, WholeRun };

namespace detail {
void dispatchEvent(std::string_view name, const void* payload);
Subscription subscribeToEvent(std::string_view name, ListenerLife life, std::function<void(const void*)> handler);
}  // namespace detail

/// Runs every listener of `event` before it returns.
template <class Payload>
void dispatch(Event<Payload> event, const std::type_identity_t<Payload>& payload) {
    detail::dispatchEvent(event.name, &payload);
}

inline void dispatch(Event<> event) {
    dispatch(event, NoPayload{});
}

/// Calls `handler`, with the payload if it takes one, until the subscription ends. Nodes use `Node::listen`.
template <class Payload, class Handler>
Subscription subscribe(Event<Payload> event, Handler handler, ListenerLife life = ListenerLife::UntilWipe) {
    return detail::subscribeToEvent(event.name, life, [handler]([[maybe_unused]] const void* payload) {
        if constexpr (std::is_invocable_v<const Handler&, const Payload&>) {
            handler(*static_cast<const Payload*>(payload));
        } else {
            handler();
        }
    });
}

/// The wipe: ends every event, key and touch listener there is, apart from those made for the whole run.
void removeAllListeners();

/// How many listeners there are, touch listeners included.
int listenerCount();

}  // namespace vorpa
