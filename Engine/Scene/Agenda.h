#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Actions/Action.h"

namespace vorpa {

/// The actions and timers of one node. Any of them may start or stop any other while it runs.
class Agenda {
public:
    void addAction(const Action& action, int tag);
    /// Without a tag, all of them.
    void stopActions(std::optional<int> tag);
    bool hasAction(std::optional<int> tag) const;

    void addTimer(std::string_view key, Seconds interval, bool repeats, std::function<void()> callback);
    /// Without a key, all of them.
    void cancelTimers(std::optional<std::string_view> key);
    bool hasTimer(std::string_view key) const;

    /// Advances by a step what was added before this step.
    void advance(Node& node);
    bool isEmpty() const { return _actions.empty() && _timers.empty(); }

private:
    struct RunningAction {
        Action action;
        int tag;
        std::int64_t addedInStep;
        Action::Player player;
        int steps = 0;
        bool ended = false;
    };

    struct Timer {
        std::string key;
        Seconds interval;
        bool repeats;
        std::function<void()> callback;
        std::int64_t addedInStep;
        Seconds elapsed = 0;
        bool ended = false;
    };

    static void advance(RunningAction& running, Node& node);
    static void advance(Timer& timer);
    void dropEnded();

    // By pointer, so that adding one does not move the one that is running.
    std::vector<std::unique_ptr<RunningAction>> _actions;
    std::vector<std::unique_ptr<Timer>> _timers;
    bool _advancing = false;
};

}  // namespace vorpa
