/*
 * Runs a node's actions and timers, one fixed step per call of `advance`. Entries are only marked
 * as ended while `advance` walks the lists, and `dropEnded` takes them out afterwards, so a
 * callback may add, stop or cancel freely. Ended actions go to a pool that all agendas share, from
 * which `addAction` takes its entries again.
 */
#include "Engine/Scene/Agenda.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Engine/Director.h"

namespace vorpa {

void Agenda::addAction(const Action& action, int tag) {
    std::unique_ptr<RunningAction> running = takeSpareAction();
    running->action = action;
    running->tag = tag;
    running->addedInStep = director().stepCount();
    _actions.push_back(std::move(running));
}

std::vector<std::unique_ptr<Agenda::RunningAction>>& Agenda::spareActions() {
    // Never destroyed, since a node may end its actions as late as the program's end.
    static auto* const spare = new std::vector<std::unique_ptr<RunningAction>>;
    return *spare;
}

std::unique_ptr<Agenda::RunningAction> Agenda::takeSpareAction() {
    auto& spare = spareActions();
    // One that is still being emptied is left alone.
    if (spare.empty() || spare.back()->action) return std::make_unique<RunningAction>();
    std::unique_ptr<RunningAction> running = std::move(spare.back());
    spare.pop_back();
    return running;
}

void Agenda::RunningAction::empty() {
    room.clear();
    player = nullptr;
    steps = 0;
    ended = false;
    // An empty entry is free to take, and letting go of the action may start others: it is let go of outside the
    // entry, so that none is taken while it is still being destroyed in it.
    const std::optional<Action> finished = std::exchange(action, std::nullopt);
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
    // The new timer has its own copy of the key by now, so `key` may even point into a timer that
    // this removes. Timers with an empty key replace nothing and can exist side by side.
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
    // An entry added during this step waits for the next one, even though the loops below reach
    // it.
    const auto isDue = [step](const auto& entry) { return !entry.ended && entry.addedInStep < step; };
    _advancing = true;
    // Counts by index, since a callback may append and make the vector reallocate. The entries
    // themselves stay put behind their pointers.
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
    const Action& action = *running.action;
    if (!running.player) running.player = &action.start({node, running.ended}, running.room);
    // Multiplied from the step count and not summed up, so rounding errors do not pile up over a
    // long action.
    const Seconds elapsed = ++running.steps * kStep;
    const bool last = hasCome(action.duration(), elapsed);
    (*running.player)(last ? action.duration() : elapsed);
    running.ended |= last;
}

void Agenda::advance(Timer& timer) {
    timer.elapsed += kStep;
    if (!hasCome(timer.interval, timer.elapsed)) return;
    // The excess carries over: an interval of 2.5 steps fires after 3 steps, keeps 0.5, and fires
    // again after 2 more. The cap of one step stops the excess from growing when the interval is
    // shorter than a step.
    timer.elapsed = std::min(timer.elapsed - timer.interval, kStep);
    // Set before the call, so that `hasTimer` no longer finds a one-shot timer from within its own
    // callback.
    timer.ended = !timer.repeats;
    timer.callback();
}

void Agenda::dropEnded() {
    // Erasing now would destroy the very callback or action that is running.
    if (_advancing) return;
    const auto hasEnded = [](const auto& entry) { return entry->ended; };
    if (const auto ended = std::ranges::find_if(_actions, hasEnded); ended != _actions.end()) spareEnded(ended);
    std::erase_if(_timers, hasEnded);
}

void Agenda::spareEnded(std::vector<std::unique_ptr<RunningAction>>::iterator firstEnded) {
    // They are all set aside before any is emptied, since letting go of an action may end others, anywhere.
    auto kept = firstEnded;
    for (auto running = firstEnded; running != _actions.end(); ++running) {
        // Moves the live ones forward in their order. Of A, B, C, D with B and D ended, C swaps
        // with B, which leaves A, C, B, D and `kept` at B.
        if (!(*running)->ended) std::iter_swap(kept++, running);
    }
    auto& spare = spareActions();
    const std::size_t first = spare.size();
    const auto ended = static_cast<std::size_t>(_actions.end() - kept);
    std::move(kept, _actions.end(), std::back_inserter(spare));
    _actions.erase(kept, _actions.end());
    // The size is read anew each time, because letting go of an action may start others, which
    // take entries from the back of the pool.
    for (std::size_t index = first; index < first + ended && index < spare.size(); ++index)
        spare[index]->empty();
}

}  // namespace vorpa
