/*
 * Builds a timed record of what a running game does and checks it against tables. Each step
 * advances the pilot, then the clock, and then compares the game with what was stored the step
 * before: sounds first, then, once recordWhole() has run, requests and the scene's nodes, then
 * conditions and watched nodes. Differences become lines of text with a time in one growing list,
 * which the waiting, lookup and checking methods search. Starting points are stored silently when
 * watching or recording begins, so that only later changes are logged.
 */
#include "Tests/Support/ShowClock.h"

#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "Classes/Core/Events.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/BasePopup.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/Label.h"
#include "Host/Screen.h"
#include "Server/PracticeServer.h"

namespace vorpa {
namespace {

std::string stemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

std::string volumeText(float volume) {
    // Rounding to hundredths keeps tiny differences out of the record, and `g` drops trailing
    // zeros: 0.499 and 0.5 both give "0.5".
    return fmt::format("{:g}", std::round(volume * 100) / 100);
}

}  // namespace

/// Walks the running scene each step and logs what changed on its nodes since the step before.
class ShowLog::Scene {
public:
    // The first walk only stores the present state. Without it the next step would log the whole
    // scene as added.
    explicit Scene(ShowLog& log) : _log(log) { walk(false); }

    /// Forgets what it has seen of `node` too, so that leaving it out is not taken for its removal.
    void ignoreBelow(const Node& node) {
        // visit() turns back at an ignored node before marking anything below it, so entries left
        // in `_nodes` would look removed at the next walk. Forgetting the subtree here prevents
        // that.
        _ignored.insert(&node);
        forget(node);
    }

    void step() { walk(true); }

private:
    void forget(const Node& node) {
        _nodes.erase(&node);
        for (const Ref<Node>& child : node.children()) {
            forget(*child);
        }
    }

    // What the last walk saw of one node. The typed pointers are cast once, when the node is
    // added, and are null for a node of another class.
    struct Seen {
        std::string name;  ///< empty for a node that goes by its ancestor's name
        std::string label;
        std::string type;
        const Label* textLabel = nullptr;
        const BasePayoutMoney* money = nullptr;
        const Button* button = nullptr;
        bool isPopup = false;
        bool isVisible = false;
        int starts = 0;
        std::string shownText;
        bool isEnabled = false;
        // Starts at -2 so that it is not the step before any step counted from 0, and a first
        // change is not taken for counting.
        std::int64_t lastChange = -2;
        std::size_t readsAt = 0;  ///< the event of the last text change
        bool isCounting = false;
        std::int64_t generation = 0;
    };

    void walk(bool logs) {
        // Every node visited gets this walk's number. An entry that still has an older number
        // belongs to a node that has left the scene, and is logged as removed and erased.
        ++_generation;
        _logs = logs;
        if (Node* root = director().runningScene()) visit(*root, "");
        for (auto it = _nodes.begin(); it != _nodes.end();) {
            if (it->second.generation == _generation) {
                ++it;
                continue;
            }
            removed(it->second);
            it = _nodes.erase(it);
        }
    }

    void visit(const Node& node, const std::string& ancestor) {
        if (_ignored.contains(&node)) return;
        auto [found, isNew] = _nodes.try_emplace(&node);
        // The recursion below adds entries to the same map, but an unordered_map keeps references
        // to its elements valid when it grows, so `seen` and the name passed down stay usable.
        Seen& seen = found->second;
        if (isNew) {
            added(node, seen, ancestor);
        } else {
            compare(node, seen);
        }
        seen.generation = _generation;
        const std::string& named = seen.name.empty() ? ancestor : seen.name;
        for (const Ref<Node>& child : node.children()) {
            visit(*child, named);
        }
    }

    void added(const Node& node, Seen& seen, const std::string& ancestor) {
        seen.name = node.name();
        seen.type = screen::className(typeid(node));
        // An unnamed node two levels below "_reelNode" is also "_reelNode/Sprite", since unnamed
        // nodes in between pass on the name they were given. With no named ancestor the class name
        // stands alone.
        seen.label = !seen.name.empty() ? seen.name : ancestor.empty() ? seen.type : ancestor + "/" + seen.type;
        seen.textLabel = dynamic_cast<const Label*>(&node);
        seen.money = dynamic_cast<const BasePayoutMoney*>(&node);
        seen.button = dynamic_cast<const Button*>(&node);
        seen.isPopup = dynamic_cast<const BasePopup*>(&node) != nullptr;
        seen.isVisible = node.isVisible();
        seen.shownText = textOf(seen);
        seen.isEnabled = seen.button && seen.button->isEnabled();
        // In the silent walk the starts so far are taken as known. In a later walk `starts` stays
        // 0, so compareTimelines() logs a timeline that a new node has already started.
        if (!_logs) {
            seen.starts = startsOf(node);
            return;
        }
        if (seen.isPopup) log("opens " + seen.type, ShowKind::Popup);
        if (!seen.name.empty()) log("adds " + seen.name, ShowKind::Visibility);
        compareTimelines(node, seen);
    }

    void removed(const Seen& seen) {
        if (seen.isPopup) log("closes " + seen.type, ShowKind::Popup);
        if (!seen.name.empty()) log("removes " + seen.name, ShowKind::Visibility);
    }

    void compare(const Node& node, Seen& seen) {
        compareTimelines(node, seen);
        if (node.isVisible() != seen.isVisible) {
            seen.isVisible = node.isVisible();
            // The stored state is updated in any case, but logWatched() reports watched nodes, and
            // logging here too would give the moment twice.
            if (!seen.name.empty() && !_log.isWatched(node)) {
                log((seen.isVisible ? "shows " : "hides ") + seen.name, ShowKind::Visibility);
            }
        }
        if (seen.textLabel || seen.money) compareText(seen);
        if (seen.button && seen.button->isEnabled() != seen.isEnabled) {
            seen.isEnabled = !seen.isEnabled;
            if (!seen.name.empty()) log(seen.name + (seen.isEnabled ? " enabled" : " disabled"), ShowKind::Button);
        }
    }

    void compareTimelines(const Node& node, Seen& seen) {
        const int starts = startsOf(node);
        // Compares the count of starts and not the name, so a restart of the same timeline shows.
        // Several starts between two walks give one line.
        if (starts == seen.starts) return;
        seen.starts = starts;
        if (_log.isWatched(node)) return;
        const TimelinePlayer& timelines = *node.timelinesIfAny();
        // One that ended in the step it began, or handed over to the next that it names, goes by its own name.
        const std::string_view name = timelines.playing().empty() ? timelines.completed() : timelines.playing();
        log(fmt::format("{} {}", seen.label, name), ShowKind::Timeline);
    }

    void compareText(Seen& seen) {
        const std::int64_t step = director().stepCount();
        const std::string& text = textOf(seen);
        if (text == seen.shownText) {
            // Counting ends at the first step without a change, so the rest is dated one step
            // back. A text that changes in steps 10, 11 and 12 is logged at 10, turned into
            // "counts" at 11, passed over at 12, and in step 13 gets its "reads" line with the
            // time of step 12.
            if (seen.isCounting && seen.lastChange < step) {
                seen.isCounting = false;
                if (!seen.name.empty()) log(seen.name + " reads " + seen.shownText, ShowKind::Text, _log.now() - kStep);
            }
            return;
        }
        seen.shownText = text;
        // Must be read before `lastChange` is overwritten on the next line.
        const bool changedJustBefore = seen.lastChange == step - 1;
        seen.lastChange = step;
        if (seen.name.empty() || seen.isCounting) return;
        if (changedJustBefore) {
            seen.isCounting = true;
            // The line logged for the first change is reworded in place, so the count keeps the
            // time at which it began.
            _log._events[seen.readsAt].what = seen.name + " counts";
            return;
        }
        // Taken before logging, the size is the index that the new line will get. It stays right
        // because lines are only added at the end.
        seen.readsAt = _log._events.size();
        log(seen.name + " reads " + seen.shownText, ShowKind::Text);
    }

    static const std::string& textOf(const Seen& seen) {
        static const std::string kNone;
        return seen.textLabel ? seen.textLabel->text() : seen.money ? seen.money->text() : kNone;
    }

    static int startsOf(const Node& node) {
        const TimelinePlayer* timelines = node.timelinesIfAny();
        return timelines ? timelines->plays() : 0;
    }

    void log(std::string what, ShowKind kind, std::optional<Seconds> at = {}) {
        if (_logs) _log.log(std::move(what), kind, at);
    }

    ShowLog& _log;
    std::unordered_map<const Node*, Seen> _nodes;
    std::set<const Node*> _ignored;
    std::int64_t _generation = 0;
    bool _logs = false;
};

ShowLog::ShowLog(Pilot& pilot) : _pilot(pilot) {
    listenToPlays();
}

// Also drops the sounds heard so far and not yet logged, which is why recordWhole() leaves out
// earlier ones.
void ShowLog::listenToPlays() {
    _played.clear();
    _plays = ZvAudioEngine::getInstance().onPlay([this](int id, std::string_view path, bool isMusic) {
        _played.push_back({id, std::string(path), isMusic, _isStepping});
    });
}

// Defined here because destroying the unique_ptr needs the complete Scene class, which the header
// only declares.
ShowLog::~ShowLog() = default;

void ShowLog::watch(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        Node* node = _pilot.find(name);
        ASSERT_TRUE(node) << name;
        // The present timeline, visibility and place are the starting point. The node is kept as a
        // plain pointer and read at each step, so it must live as long as the log keeps stepping.
        _watched.push_back({std::string(name), node, std::string(node->timelines().playing()), node->isVisible(),
                            node->position(), false});
    }
}

void ShowLog::watchWhen(std::string what, std::function<bool()> condition) {
    _conditions.push_back({std::move(what), std::move(condition)});
}

void ShowLog::watchEvent(std::string what, vorpa::Event<> event) {
    // Both lambdas share this flag. A dispatch between two steps is therefore kept and logged at
    // the end of the next one.
    auto isDispatched = std::make_shared<bool>(false);
    _subscriptions.push_back(subscribe(event, [isDispatched] { *isDispatched = true; }));
    watchWhen(std::move(what), [isDispatched] { return *isDispatched; });
}

Seconds ShowLog::tapUntilResult(std::string_view button) {
    // Subscribed before the tap, so that a result dispatched during the tap itself is not missed.
    watchEvent("the result", events::kRefreshGameTournamentUi);
    _pilot.tap(button);
    runUntil("the result", 20);
    return timeOf("the result");
}

void ShowLog::recordWhole() {
    // A login in between may have begun another run of the game, with its own sound.
    listenToPlays();
    // Music already playing is entered without a line, so that logSounds() can still report its
    // volume changes and its stop.
    for (const Audio::Playback& playback : audio().playbacks()) {
        if (ZvAudioEngine::getInstance().isBgm(playback.id))
            _music[playback.id] = {stemOf(playback.path), playback.volume};
    }
    _requestsSeen = _pilot.server().requestCount();
    _scene = std::make_unique<Scene>(*this);
}

void ShowLog::ignoreBelow(const Node& node) {
    ASSERT_TRUE(_scene) << "ignoreBelow() comes after recordWhole()";
    _scene->ignoreBelow(node);
}

void ShowLog::run(Seconds duration) {
    // Runs whole steps only: one and a half steps of duration take two, and a duration of 0 takes
    // none.
    for (Seconds passed = 0; passed < duration; passed += kStep) {
        step();
    }
}

void ShowLog::runUntil(std::string_view what, Seconds timeout) {
    for (Seconds passed = 0; timeOf(what) < 0; passed += kStep) {
        // A failed assertion leaves only this method; the caller goes on, and timeOf() then still
        // gives -1.
        ASSERT_LT(passed, timeout) << "waited for " << what << "\n" << print();
        step();
    }
}

Seconds ShowLog::timeOf(std::string_view what, Seconds from) const {
    // Half a step of slack keeps a moment at `from` itself from being lost to rounding in the
    // summed times. The text must match in full.
    const auto found = std::ranges::find_if(
        _events, [&](const Event& event) { return event.what == what && event.at >= from - kStep / 2; });
    return found == _events.end() ? -1 : found->at;
}

int ShowLog::countOf(std::string_view what, Seconds from) const {
    return static_cast<int>(std::ranges::count_if(
        _events, [&](const Event& event) { return event.what == what && event.at >= from - kStep / 2; }));
}

void ShowLog::expectTable(Seconds anchor, const std::vector<std::pair<Seconds, std::string>>& table) const {
    for (const auto& [at, what] : table) {
        // Looks up the first match after the anchor for each entry, so an entry listed twice is
        // checked against the same moment; expectRecord() pairs them off.
        const Seconds found = timeOf(what, anchor);
        EXPECT_GE(found, 0) << what << " never came";
        if (found >= 0) {
            EXPECT_NEAR(found - anchor, at, kShowLeeway) << what;
        }
    }
}

void ShowLog::expectRecord(Seconds anchor, const std::vector<ShowEntry>& table,
                           std::initializer_list<ShowKind> covered) const {
    std::vector<bool> matched(_events.size());
    std::vector<const ShowEntry*> byTime;
    for (const ShowEntry& entry : table) {
        byTime.push_back(&entry);
    }
    // Entries take the first free match, so they must go in order of time. With the same text at
    // steps 10 and 13 and entries for 10 and 12, entry 12 going first would take the moment at 10
    // and leave entry 10 unmatched.
    std::ranges::stable_sort(byTime, {}, &ShowEntry::at);
    std::string faults;
    for (const ShowEntry* entry : byTime) {
        std::optional<Seconds> elsewhere;
        bool isFound = false;
        for (std::size_t i = 0; i < _events.size() && !isFound; ++i) {
            const Event& event = _events[i];
            if (matched[i] || event.what != entry->what || event.at < anchor - kStep / 2) continue;
            if (std::abs(event.at - anchor - entry->at) <= kShowLeeway) {
                matched[i] = isFound = true;
            } else if (!elsewhere) {
                // Remembers the first free moment with this text outside the leeway, so that the
                // message can tell a wrong time from a missing moment.
                elsewhere = event.at - anchor;
            }
        }
        if (isFound) continue;
        faults += elsewhere ? fmt::format("  {:.3f} s {}: came at {:.3f} s\n", entry->at, entry->what, *elsewhere)
                            : fmt::format("  {:.3f} s {}: never came\n", entry->at, entry->what);
    }
    const std::set<ShowKind> kinds(covered);
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const Event& event = _events[i];
        // Moments of kinds that are not covered can still satisfy an entry, but are no fault when
        // left over.
        if (matched[i] || event.at < anchor - kStep / 2 || !kinds.contains(event.kind)) continue;
        faults += fmt::format("  {:.3f} s {}: not in the table\n", event.at - anchor, event.what);
    }
    if (!faults.empty())
        ADD_FAILURE() << "The show differs from its table:\n" << faults << "The record:\n" << print(anchor);
}

std::vector<ShowEntry> ShowLog::momentsWith(std::string_view part, Seconds from) const {
    std::vector<ShowEntry> moments;
    for (const Event& event : _events) {
        if (event.at >= from - kStep / 2 && event.what.find(part) != std::string::npos)
            moments.push_back({event.at - from, event.what});
    }
    return moments;
}

std::string ShowLog::print(Seconds from) const {
    std::string text;
    for (const Event& event : _events) {
        if (event.at >= from - kStep / 2) text += fmt::format("  {:8.3f} s  {}\n", event.at - from, event.what);
    }
    return text;
}

bool ShowLog::isWatched(const Node& node) const {
    return std::ranges::any_of(_watched, [&](const Watched& watched) { return watched.node == &node; });
}

void ShowLog::step() {
    _isStepping = true;
    _pilot.step();
    _isStepping = false;
    // The clock moves before anything is logged, so what happens in the first step is dated
    // `kStep`, not 0.
    _now += kStep;
    logSounds();
    if (_scene) {
        logRequests();
        _scene->step();
    }
    for (auto& [what, condition] : _conditions) {
        if (condition && condition()) {
            log(what, ShowKind::Mark);
            // Clearing the condition makes it log once only; the null check above skips it from
            // then on.
            condition = nullptr;
        }
    }
    for (Watched& watched : _watched) {
        logWatched(watched);
    }
}

void ShowLog::logSounds() {
    const std::vector<Audio::Playback> playbacks = audio().playbacks();
    for (const Played& played : std::exchange(_played, {})) {
        const auto playing =
            std::ranges::find(playbacks, played.id, [](const Audio::Playback& playback) { return playback.id; });
        // A sound started between steps counts only if it still plays; one started in a step
        // counts even if it was cut at once.
        if (!played.isInAStep && playing == playbacks.end()) continue;
        const std::string name = stemOf(played.path);
        if (!_scene || !played.isMusic) {
            log("sound " + name, ShowKind::Sound);
            continue;
        }
        // Entered before the loop below, so music cut in its own step gets both its start and its
        // stop. The volume 1 is then only a filler.
        _music[played.id] = {name, playing == playbacks.end() ? 1 : playing->volume};
        log("music " + name, ShowKind::Music);
    }
    for (auto it = _music.begin(); it != _music.end();) {
        auto& [name, volume] = it->second;
        const auto playing =
            std::ranges::find(playbacks, it->first, [](const Audio::Playback& playback) { return playback.id; });
        if (playing == playbacks.end()) {
            log("music " + name + " stops", ShowKind::Music);
            it = _music.erase(it);
            continue;
        }
        // Compares the rounded texts, so a fade gives a line only when the hundredths change.
        if (volumeText(playing->volume) != volumeText(volume)) {
            volume = playing->volume;
            log(fmt::format("music {} volume {}", name, volumeText(volume)), ShowKind::Music);
        }
        ++it;
    }
}

void ShowLog::logRequests() {
    const std::int64_t count = _pilot.server().requestCount();
    if (count == _requestsSeen) return;
    const std::vector<server::ReceivedRequest> requests = _pilot.server().requests();
    // The server's list may hold fewer requests than have arrived: with 5 new and 3 listed, the 3
    // are logged. The newest are taken from the end.
    const auto fresh = static_cast<std::size_t>(std::min<std::int64_t>(count - _requestsSeen, requests.size()));
    _requestsSeen = count;
    for (auto it = requests.end() - static_cast<std::ptrdiff_t>(fresh); it != requests.end(); ++it) {
        log("posts " + it->action + (it->kind.empty() ? "" : " " + it->kind), ShowKind::Request);
    }
}

void ShowLog::logWatched(Watched& watched) {
    const std::string_view timeline = watched.node->timelines().playing();
    if (!timeline.empty() && timeline != watched.timeline) {
        log(watched.name + " " + std::string(timeline), ShowKind::Timeline);
    }
    // Stored even when empty, so the same timeline is logged again if a step without one came in
    // between.
    watched.timeline = timeline;
    if (watched.node->isVisible() != watched.isVisible) {
        watched.isVisible = !watched.isVisible;
        log((watched.isVisible ? "shows " : "hides ") + watched.name, ShowKind::Visibility);
    }
    const bool moves = watched.node->position() != watched.place;
    // A move starts in the step before the node is first seen away, and ends in the step it last moved.
    if (moves && !watched.isMoving) log(watched.name + " moves", ShowKind::Move, _now - kStep);
    if (!moves && watched.isMoving) log(watched.name + " rests", ShowKind::Move, _now - kStep);
    watched.isMoving = moves;
    // Compared with the step before and not with the start of the move, so a node that passes its
    // first place again is still moving.
    watched.place = watched.node->position();
}

void ShowLog::log(std::string what, ShowKind kind, std::optional<Seconds> at) {
    // Lines dated back are also added at the end, so the list is in order of logging, not strictly
    // of time.
    _events.push_back({at.value_or(_now), std::move(what), kind});
}

}  // namespace vorpa
