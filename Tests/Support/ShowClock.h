#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Audio/Audio.h"
#include "Engine/Base/Time.h"
#include "Engine/Director.h"
#include "Tools/Pilot/Pilot.h"

namespace vorpa {

/// How far a moment of a show may stray from its time: two steps of the scheduler.
constexpr Seconds kShowLeeway = 2 * kStep + 1e-6;

/// A moment of a show, as a test sees it on the screen.
struct ShowMoment {
    std::string what;
    /// Seconds from the start of the recording.
    Seconds at;
    std::function<bool()> isSeen;
};

/// Steps the game until each moment has been seen, or a little after the last is due, and checks that each came at
/// its time, to within `kShowLeeway`.
inline void expectShowTimes(Pilot& pilot, const std::vector<ShowMoment>& moments) {
    std::map<std::string, Seconds> seen;
    Seconds last = 0;
    for (const ShowMoment& moment : moments) {
        last = std::max(last, moment.at);
    }
    const std::int64_t start = director().stepCount();
    const auto now = [&] { return static_cast<Seconds>(director().stepCount() - start) * kStep; };
    while (seen.size() < moments.size() && now() <= last + 1) {
        for (const ShowMoment& moment : moments) {
            if (!seen.contains(moment.what) && moment.isSeen()) seen[moment.what] = now();
        }
        pilot.step();
    }
    for (const ShowMoment& moment : moments) {
        if (!seen.contains(moment.what)) {
            ADD_FAILURE() << moment.what << " was not seen; due at " << moment.at << " s";
            continue;
        }
        EXPECT_NEAR(seen[moment.what], moment.at, kShowLeeway) << moment.what;
    }
}

/// What a show does, read on the pilot's clock from the log's start: the sounds that start ("sound" and the file's
/// name), the timelines that watched nodes start ("doorNode door_close"), and when they hide or show ("hides _gameUI")
/// and start or end a move ("_backgroundNode moves", "_backgroundNode rests").
class ShowLog {
public:
    explicit ShowLog(Pilot& pilot) : _pilot(pilot) {
        for (const Audio::Playback& playback : audio().playbacks()) {
            _lastSound = std::max(_lastSound, playback.id);
        }
    }

    void watch(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            Node* node = _pilot.find(name);
            ASSERT_TRUE(node) << name;
            _watched.push_back({std::string(name), node, std::string(node->timelines().playing()), node->isVisible(),
                                node->position(), false});
        }
    }

    /// Logs `what` when `condition` first holds.
    void watchWhen(std::string what, std::function<bool()> condition) {
        _conditions.push_back({std::move(what), std::move(condition)});
    }

    void run(Seconds duration) {
        for (Seconds passed = 0; passed < duration; passed += kStep) {
            step();
        }
    }

    /// Runs until `what` happens, or fails after `timeout`.
    void runUntil(std::string_view what, Seconds timeout = 60) {
        for (Seconds passed = 0; timeOf(what) < 0; passed += kStep) {
            ASSERT_LT(passed, timeout) << "waited for " << what;
            step();
        }
    }

    /// The first time of `what` from `from` on; -1 if it has not happened.
    Seconds timeOf(std::string_view what, Seconds from = 0) const {
        const auto found = std::ranges::find_if(
            _events, [&](const Event& event) { return event.what == what && event.at >= from - kStep / 2; });
        return found == _events.end() ? -1 : found->at;
    }

    int countOf(std::string_view what, Seconds from = 0) const {
        return static_cast<int>(std::ranges::count_if(
            _events, [&](const Event& event) { return event.what == what && event.at >= from - kStep / 2; }));
    }

    Seconds now() const { return _now; }

    /// Checks each (time from `anchor`, what) of `table` within a step either way.
    void expectTable(Seconds anchor, const std::vector<std::pair<Seconds, std::string>>& table) const {
        for (const auto& [at, what] : table) {
            const Seconds found = timeOf(what, anchor);
            EXPECT_GE(found, 0) << what << " never came";
            if (found >= 0) {
                EXPECT_NEAR(found - anchor, at, kShowLeeway) << what;
            }
        }
    }

private:
    struct Event {
        Seconds at;
        std::string what;
    };
    struct Watched {
        std::string name;
        Node* node;
        std::string timeline;
        bool isVisible;
        Vec2 place;
        bool isMoving;
    };

    void step() {
        _pilot.step();
        _now += kStep;
        for (const Audio::Playback& playback : audio().playbacks()) {
            if (playback.id <= _lastSound) continue;
            _lastSound = playback.id;
            log("sound " + std::filesystem::path(playback.path).stem().string());
        }
        for (auto& [what, condition] : _conditions) {
            if (condition && condition()) {
                log(what);
                condition = nullptr;
            }
        }
        for (Watched& watched : _watched) {
            const std::string_view timeline = watched.node->timelines().playing();
            if (!timeline.empty() && timeline != watched.timeline) log(watched.name + " " + std::string(timeline));
            watched.timeline = timeline;
            if (watched.node->isVisible() != watched.isVisible) {
                watched.isVisible = !watched.isVisible;
                log((watched.isVisible ? "shows " : "hides ") + watched.name);
            }
            const bool moves = watched.node->position() != watched.place;
            // A move starts in the step before the node is first seen away, and ends in the step it last moved.
            if (moves && !watched.isMoving) log(watched.name + " moves", _now - kStep);
            if (!moves && watched.isMoving) log(watched.name + " rests", _now - kStep);
            watched.isMoving = moves;
            watched.place = watched.node->position();
        }
    }

    void log(std::string what, std::optional<Seconds> at = {}) {
        _events.push_back({at.value_or(_now), std::move(what)});
    }

    Pilot& _pilot;
    Seconds _now = 0;
    int _lastSound = 0;
    std::vector<Watched> _watched;
    std::vector<std::pair<std::string, std::function<bool()>>> _conditions;
    std::vector<Event> _events;
};

}  // namespace vorpa
