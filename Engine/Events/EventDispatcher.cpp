/*
 * Keeps listeners by event name in two tables, one that a wipe cancels and one that it leaves
 * alone. The free functions of Event.h reach them through the current director's service, so a
 * director must exist.
 */
#include "Engine/Events/EventDispatcher.h"

#include "Engine/Director.h"

namespace vorpa {
namespace {

EventDispatcher& dispatcher() {
    return director().service<EventDispatcher>();
}

}  // namespace

Subscription EventDispatcher::add(std::string_view name, ListenerLife life, std::function<void(const void*)> handler) {
    Table& table = life == ListenerLife::WholeRun ? _wholeRun : _untilWipe;
    // The first listener of a name makes its list. Lists are not erased afterwards and map nodes
    // stay put, so a handler may subscribe to a new name during a dispatch.
    return table[std::string{name}].add(std::move(handler));
}

void EventDispatcher::dispatch(std::string_view name, const void* payload) {
    for (Table* table : {&_untilWipe, &_wholeRun}) {
        if (const auto found = table->find(name); found != table->end()) found->second(payload);
    }
}

void EventDispatcher::wipe() {
    // Cancels without erasing, because a handler may call for the wipe while its own list is being
    // walked.
    for (auto& [name, listeners] : _untilWipe)
        listeners.cancelAll();
    _touchListeners.cancelAll();
}

int EventDispatcher::listenerCount() const {
    int count = _touchListeners.activeCount();
    for (const Table* table : {&_untilWipe, &_wholeRun}) {
        for (const auto& [name, listeners] : *table)
            count += listeners.activeCount();
    }
    return count;
}

void detail::dispatchEvent(std::string_view name, const void* payload) {
    dispatcher().dispatch(name, payload);
}

Subscription detail::subscribeToEvent(std::string_view name, ListenerLife life,
                                      std::function<void(const void*)> handler) {
    return dispatcher().add(name, life, std::move(handler));
}

void removeAllListeners() {
    dispatcher().wipe();
}

int listenerCount() {
    return dispatcher().listenerCount();
}

}  // namespace vorpa
