#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Audio/Audio.h"
#include "Engine/Base/Time.h"
#include "Engine/Director.h"
#include "Engine/Events/Event.h"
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

/// The kinds of moment in a whole record of a show.
enum class ShowKind { Sound, Music, Timeline, Visibility, Text, Button, Request, Popup, Move, Mark };

/// A moment that a show is expected to have: seconds from an anchor, and what happens.
struct ShowEntry {
    Seconds at;
    std::string what;
};

/// What a show does, read on the pilot's clock from the log's start: the sounds that start ("sound" and the file's
/// name, each play of a step as it is called, so a sound that is cut in the step it starts counts too; of the sounds
/// that a tap or the pilot's own steps start in between, those that still play), the timelines that watched nodes start
/// ("doorNode door_close"), and when they hide or show ("hides _gameUI") and start or end a move ("_backgroundNode
/// moves", "_backgroundNode rests").
///
/// After `recordWhole()` it records everything the running scene does, on every node, so that a test can hold a show
/// against a table and fail on a moment that the table does not list:
/// - effects as "sound <file>", music as "music <file>", "music <file> stops" and "music <file> volume 0.5";
/// - "<node> <timeline>" whenever a timeline starts, a restart too; an unnamed node goes by its nearest named
///   ancestor and its class, "_reelNode/Sprite";
/// - "shows <node>" and "hides <node>" as a named node's visibility flips, "adds <node>" and "removes <node>" as it
///   joins or leaves the scene;
/// - "<label> reads <text>" as a named label's text changes, or "<label> counts" and then "<label> reads <text>" when
///   it rests, for one that changes step after step;
/// - "<button> enabled" and "<button> disabled" for named buttons;
/// - "posts <action>" or "posts <action> <kind>" as the server receives a request;
/// - "opens <popup class>" and "closes <popup class>".
class ShowLog {
public:
    explicit ShowLog(Pilot& pilot);
    ~ShowLog();
    ShowLog(const ShowLog&) = delete;
    ShowLog& operator=(const ShowLog&) = delete;

    void watch(std::initializer_list<std::string_view> names);

    /// Logs `what` when `condition` first holds.
    void watchWhen(std::string what, std::function<bool()> condition);
    /// Logs `what` at the step in which `event` is first dispatched.
    void watchEvent(std::string what, vorpa::Event<> event);
    /// Taps `button` and runs until the result of the spin that it starts shows, as "the result"; its time.
    Seconds tapUntilResult(std::string_view button = "spin");

    /// From now on logs every moment of the running scene, and its music and requests; the sounds that were started
    /// before are not logged.
    void recordWhole();
    /// Leaves `node` and everything within it out of the whole record.
    void ignoreBelow(const Node& node);

    void run(Seconds duration);
    /// Runs until `what` happens, or fails after `timeout`.
    void runUntil(std::string_view what, Seconds timeout = 60);

    /// The first time of `what` from `from` on; -1 if it has not happened.
    Seconds timeOf(std::string_view what, Seconds from = 0) const;
    int countOf(std::string_view what, Seconds from = 0) const;
    /// The moments from `from` on whose text holds `part`, with times from `from`: for a table to take over those
    /// of a show that plays beside the one it checks, such as the top bar counting the balance up.
    std::vector<ShowEntry> momentsWith(std::string_view part, Seconds from = 0) const;
    Seconds now() const { return _now; }

    /// Checks each (time from `anchor`, what) of `table` within a step either way.
    void expectTable(Seconds anchor, const std::vector<std::pair<Seconds, std::string>>& table) const;

    /// Checks that each moment of `table` came within two steps of its time from `anchor`, a moment listed twice
    /// coming twice, and that every moment of the `covered` kinds from `anchor` on is in the table. A failure prints
    /// the record from `anchor` on.
    void expectRecord(Seconds anchor, const std::vector<ShowEntry>& table,
                      std::initializer_list<ShowKind> covered) const;

    /// The record from `from` on, a moment a line, with times from `from`.
    std::string print(Seconds from = 0) const;

private:
    struct Event {
        Seconds at;
        std::string what;
        ShowKind kind;
    };
    struct Watched {
        std::string name;
        Node* node;
        std::string timeline;
        bool isVisible;
        Vec2 place;
        bool isMoving;
    };
    class Scene;

    bool isWatched(const Node& node) const;
    void step();
    void logSounds();
    void logRequests();
    void logWatched(Watched& watched);
    void log(std::string what, ShowKind kind, std::optional<Seconds> at = {});

    /// A sound started since the step before.
    struct Played {
        int id;
        std::string path;
        bool isMusic;
        /// Started in a step that the log runs, rather than by a tap or a journey of the pilot's in between.
        bool isInAStep;
    };

    void listenToPlays();

    Pilot& _pilot;
    Seconds _now = 0;
    bool _isStepping = false;
    std::vector<Played> _played;
    Subscription _plays;
    std::vector<Watched> _watched;
    std::vector<std::pair<std::string, std::function<bool()>>> _conditions;
    std::vector<Subscription> _subscriptions;
    std::vector<Event> _events;
    std::unique_ptr<Scene> _scene;
    std::map<int, std::pair<std::string, float>> _music;
    std::int64_t _requestsSeen = 0;
};

/// Adds to `table` every moment `what` of `log` from `from` s after `anchor` on, at the time that it came: for the
/// moments of a record that other tests hold, such as the top bar's coins as it counts the balance.
inline void addRecorded(const ShowLog& log, Seconds anchor, Seconds from, std::string_view what,
                        std::vector<ShowEntry>& table) {
    for (ShowEntry& moment : log.momentsWith(what, anchor)) {
        if (moment.what == what && moment.at >= from - kStep / 2) table.push_back(std::move(moment));
    }
}

/// How a test came into a machine: from the lobby, whose music stops as the machine's starts, or straight from a
/// login, with the lobby's music never heard.
enum class WayIn { FromTheLobby, FromALogin };

/// The moments that every way into a machine brings besides the machine's own, all in the first step of its record:
/// the click of the way in, the idle timelines of the top bar, its head popup and the machine's layout `root`, and the
/// machine's `music`.
inline std::vector<ShowEntry> theEntrysFrame(std::string_view root, std::string_view music,
                                             WayIn way = WayIn::FromTheLobby) {
    std::vector<ShowEntry> frame{{kStep, "sound eff_btn"},
                                 {kStep, "topBar idle"},
                                 {kStep, "_headPopup idle"},
                                 {kStep, std::string(root) + " idle"},
                                 {kStep, "music " + std::string(music)}};
    if (way == WayIn::FromTheLobby) frame.push_back({kStep, "music bgm_lobby stops"});
    return frame;
}

/// The moments of the way out of a machine to the lobby, all in the step at `at` in which the machine goes: its
/// `music` stops, the top bar's level-up popup goes with it, and the loading scene starts its three timelines and
/// asks for the player. The lobby's own music comes in the next step.
inline std::vector<ShowEntry> theWayOutsFrame(Seconds at, std::string_view music) {
    return {{at, "music " + std::string(music) + " stops"},
            {at, "closes LevelUp"},
            {at, "Node idle"},
            {at, "Node idle"},
            {at, "Node idle"},
            {at, "posts user_info loading"}};
}

}  // namespace vorpa
