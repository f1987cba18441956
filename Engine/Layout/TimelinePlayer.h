#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/Node.h"

namespace vorpa {

struct Timeline;
struct TimelineSet;

/// Who plays the sounds of timelines. The game installs its own, so that they follow the player's sound setting.
struct TimelineSounds {
    std::function<void(const std::string& path)> play;
};

/// Plays the named timelines of one layout file, one at a time, on the nodes read from it.
class TimelinePlayer {
public:
    explicit TimelinePlayer(Node& root);
    ~TimelinePlayer();

    /// Starts `name` from its beginning. An unknown name changes nothing and is warned of.
    void play(std::string_view name);
    /// Leaves the nodes as they are.
    void stop() { _current = nullptr; }
    /// Called whenever a timeline reaches its end, until replaced; not for one that is interrupted.
    void setOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

    bool has(std::string_view name) const { return find(name) != nullptr; }
    /// Empty when none is playing.
    std::string_view playing() const;
    /// The timeline that last reached its end.
    std::string_view completed() const;
    /// How many times `play` has started a timeline, so that a restart can be told from one that plays on, or from
    /// the next one that a timeline names.
    int plays() const { return _plays; }

private:
    friend class LayoutReader;
    friend class Node;
    struct Binding;

    const Timeline* find(std::string_view name) const;
    void load(std::shared_ptr<const TimelineSet> timelines);
    void bind(std::string_view id, Node& node);
    void advance();
    void playNamed(std::string_view name, bool isAsked);
    void start(const Timeline& timeline);
    void pose();
    void fireCues();
    void complete();

    Node& _root;
    std::shared_ptr<const TimelineSet> _timelines;
    std::vector<Binding> _bindings;
    std::vector<std::size_t> _posed;  ///< the bindings that the playing timeline animates
    std::function<void()> _onComplete;
    const Timeline* _current = nullptr;
    const Timeline* _completed = nullptr;
    std::int64_t _startStep = 0;
    int _steps = 0;
    int _starts = 0;
    int _plays = 0;
    std::size_t _nextCue = 0;
};

}  // namespace vorpa
