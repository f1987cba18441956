#include "Engine/Scene/Agenda.h"

#include <algorithm>

#include "Engine/Director.h"

namespace vorpa {

void Agenda::addAction(const Action& action, int tag) {
    _actions.push_back(std::make_unique<RunningAction>(RunningAction{action, tag, director().stepCount()}));
}

void Agenda::stopActions(std::optional<int> tag) {
    for (const auto& running : _actions)
        running->ended |= !tag || running->tag == *tag;
    dropEnded();
}

bool Agenda::hasAction(std::optional<int> tag) const {
    return std::ranges::any_of(
        _actions, [tag](const auto& running) { return !running->ended && (!tag || running->tag == *tag); });
}

void Agenda::addTimer(std::string_view key, Seconds interval, bool repeats, std::function<void()> callback) {
    auto timer = std::make_unique<Timer>(
        Timer{std::string{key}, interval, repeats, std::move(callback), director().stepCount()});
    if (!key.empty()) cancelTimers(timer->key);
    _timers.push_back(std::move(timer));
}

void Agenda::cancelTimers(std::optional<std::string_view> key) {
    for (const auto& timer : _timers)
        timer->ended |= !key || timer->key == *key;
    dropEnded();
}

bool Agenda::hasTimer(std::string_view key) const {
    return std::ranges::any_of(_timers, [key](const auto& timer) { return !timer->ended && timer->key == key; });
}

void Agenda::advance(Node& node) {
    const std::int64_t step = director().stepCount();
    const auto isDue = [step](const auto& entry) { return !entry.ended && entry.addedInStep < step; };
    _advancing = true;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (isDue(*_actions[i])) advance(*_actions[i], node);
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        if (isDue(*_timers[i])) advance(*_timers[i]);
    }
    _advancing = false;
    dropEnded();
}

void Agenda::advance(RunningAction& running, Node& node) {
    if (!running.player) running.player = running.action.start({node, running.ended});
    const Seconds elapsed = ++running.steps * kStep;
    const bool last = hasCome(running.action.duration(), elapsed);
    running.player(last ? running.action.duration() : elapsed);
    running.ended |= last;
}

void Agenda::advance(Timer& timer) {
    timer.elapsed += kStep;
    if (!hasCome(timer.interval, timer.elapsed)) return;
    timer.elapsed = std::min(timer.elapsed - timer.interval, kStep);
    timer.ended = !timer.repeats;
    timer.callback();
}

void Agenda::dropEnded() {
    if (_advancing) return;
    const auto hasEnded = [](const auto& entry) { return entry->ended; };
    std::erase_if(_actions, hasEnded);
    std::erase_if(_timers, hasEnded);
}

}  // namespace vorpa
