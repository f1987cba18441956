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
        /// Empty while it waits, spare, to run another.
        std::optional<Action> action;
        int tag = 0;
        std::int64_t addedInStep = 0;
        Action::Room room;
        Action::Player* player = nullptr;
        int steps = 0;
        bool ended = false;

        void empty();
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

    /// Ended running actions, for any agenda to use again, so that running one allocates nothing once a few have run.
    /// Nodes live on the main thread alone.
    static std::vector<std::unique_ptr<RunningAction>>& spareActions();
    static std::unique_ptr<RunningAction> takeSpareAction();

    static void advance(RunningAction& running, Node& node);
    static void advance(Timer& timer);
    void dropEnded();
    void spareEnded(std::vector<std::unique_ptr<RunningAction>>::iterator firstEnded);

    // By pointer, so that adding one does not move the one that is running.
    std::vector<std::unique_ptr<RunningAction>> _actions;
    std::vector<std::unique_ptr<Timer>> _timers;
    bool _advancing = false;
};

}  // namespace vorpa
