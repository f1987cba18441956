/*
 * Plays timelines by writing their values into nodes step by step. `load` takes the set, `bind`
 * then ties the channels of an id to its node, and `start` points each binding at its track in the
 * chosen timeline. From then on `advance` counts a step, poses the nodes, fires the cues that have
 * come and at last completes the timeline, which may start its successor. Cue handlers and the
 * completion callback may call back into the player, so its state is brought up to date before
 * they run.
 */
#include "Engine/Layout/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

using Property = Channel::Property;
using Value = Channel::Value;

// Reads what `apply` can later write back. An offset is relative and so starts at zero; a node
// that is no sprite gives an empty image name, which showImage ignores.
Value valueOf(const Node& node, Property property) {
    switch (property) {
        case Property::At:
            return {node.position()};
        case Property::Offset:
            return {};
        case Property::Scale:
            return {node.scale()};
        case Property::Rotation:
            return {{node.rotation(), 0}};
        case Property::Skew:
            return {node.skew()};
        case Property::Opacity:
            return {{node.opacity(), 0}};
        case Property::Color:
            return {.color = node.color()};
        case Property::Visible:
            return {{node.isVisible(), 0}};
        case Property::Image:
            break;
    }
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    return {.image = sprite ? sprite->image() : ""};
}

}  // namespace

/// A channel on one node.
struct TimelinePlayer::Binding {
    std::size_t channel;
    Property property;
    Node* node;
    Ref<Node> held;  ///< null for the root, which owns the player
    Value inFile;
    Sprite* sprite = nullptr;  ///< the node, where it shows an image
    Vec2 offset;
    const std::vector<Keyframe>* track = nullptr;  ///< the playing timeline's of this channel
    std::size_t next = 0;                          ///< the first keyframe of the track that is yet to come

    void apply(const Value& value) {
        if (property == Property::Color) return node->setColor(value.color);
        if (property == Property::Image) return showImage(value.image);
        applyPair(value.pair);
    }

    /// A number or a flag lies in `pair.x`.
    void applyPair(Vec2 pair) {
        switch (property) {
            case Property::At:
                return node->setPosition(pair);
            case Property::Offset:
                return shiftTo(pair);
            case Property::Scale:
                return node->setScale(pair);
            case Property::Rotation:
                return node->setRotation(pair.x);
            case Property::Skew:
                return node->setSkew(pair);
            case Property::Opacity:
                // Blending gives fractions: 127.6 becomes 128 instead of being cut to 127.
                return node->setOpacity(static_cast<int>(std::lround(pair.x)));
            case Property::Visible:
                return node->setVisible(pair.x != 0);
            case Property::Color:
            case Property::Image:
                return;
        }
    }

    void showImage(const std::string& image) {
        if (sprite && !image.empty() && sprite->image() != image) sprite->setImage(image);
    }

    /// Relative, so that the code may place the node wherever it likes meanwhile.
    void shiftTo(Vec2 target) {
        // Moves by the difference alone: from an offset of 10 to one of 15 the node shifts by 5.
        node->translate(double{target.x} - offset.x, double{target.y} - offset.y);
        offset = target;
    }

    /// The time only grows while a timeline plays, so the keyframes that have come are passed once.
    void pose(const std::vector<Keyframe>& track, Seconds time) {
        while (next < track.size() && hasCome(track[next].time, time))
            ++next;
        // Until the first keyframe comes, its value already shows.
        if (next == 0) return apply(track.front().value);
        const Keyframe& from = track[next - 1];
        if (next == track.size() || !from.easing) return apply(from.value);
        const Keyframe& to = track[next];
        // `from` has come and `to` has not, so their times differ and the divisor is not zero.
        // With keyframes at 1 and 3 and a time of 1.5, the easing gets 0.25.
        const float t = from.easing(static_cast<float>(std::max(0.0, time - from.time) / (to.time - from.time)));
        if (property == Property::Color) return node->setColor(mix(from.value.color, to.value.color, t));
        applyPair(mix(from.value.pair, to.value.pair, t));
    }
};

TimelinePlayer::TimelinePlayer(Node& root) : _root(root) {}

TimelinePlayer::~TimelinePlayer() = default;

void TimelinePlayer::load(std::shared_ptr<const TimelineSet> timelines) {
    _timelines = std::move(timelines);
    // The bindings and the current timeline belong to the old set, so the nodes must be bound
    // again after this.
    _bindings.clear();
    _posed.clear();
    _current = nullptr;
}

// Needs a loaded set and a node that already has its settings, because its present value is kept
// as the one to return to. A node bound while a timeline plays joins it at the next pose.
void TimelinePlayer::bind(std::string_view id, Node& node) {
    for (const std::size_t index : _timelines->channelsOf(id)) {
        const Channel::Property property = _timelines->channels[index].property;
        Sprite* sprite = property == Property::Image ? dynamic_cast<Sprite*>(&node) : nullptr;
        _bindings.push_back(
            {index, property, &node, &node == &_root ? nullptr : &node, valueOf(node, property), sprite});
        Binding& binding = _bindings.back();
        binding.track = _current ? _current->track(index) : nullptr;
        // An index and not a pointer, as `_bindings` may move its elements when it grows.
        if (binding.track) _posed.push_back(_bindings.size() - 1);
    }
}

const Timeline* TimelinePlayer::find(std::string_view name) const {
    return _timelines ? _timelines->find(name) : nullptr;
}

std::string_view TimelinePlayer::playing() const {
    return _current ? std::string_view{_current->name} : "";
}

std::string_view TimelinePlayer::completed() const {
    return _completed ? std::string_view{_completed->name} : "";
}

void TimelinePlayer::play(std::string_view name) {
    playNamed(name, true);
}

void TimelinePlayer::playNamed(std::string_view name, bool isAsked) {
    if (const Timeline* timeline = find(name)) {
        _plays += isAsked ? 1 : 0;
        return start(*timeline);
    }
    logging::warn("no timeline \"{}\" in \"{}\"", name, _timelines ? _timelines->path : _root.name());
}

void TimelinePlayer::start(const Timeline& timeline) {
    _current = &timeline;
    // `advance` skips the step in which a timeline starts, so the pose at time 0 stands until the
    // next step.
    _startStep = director().stepCount();
    _steps = 0;
    _nextCue = 0;
    ++_starts;
    _posed.clear();
    for (std::size_t index = 0; index < _bindings.size(); ++index) {
        Binding& binding = _bindings[index];
        binding.track = timeline.track(binding.channel);
        if (!binding.track) {
            // Takes back what an earlier timeline did to a channel that this one leaves alone.
            binding.apply(binding.inFile);
        } else {
            binding.next = 0;
            _posed.push_back(index);
        }
    }
    pose();
    _root.wake();
}

void TimelinePlayer::advance() {
    if (!_current || _startStep == director().stepCount()) return;
    ++_steps;
    pose();
    // A cue may restart this very timeline, which leaves `_current` the same. The count of starts
    // reveals it, so that a fresh start is not completed at once.
    const int starts = _starts;
    fireCues();
    if (_current && _starts == starts && hasCome(_current->duration, _steps * kStep)) complete();
}

void TimelinePlayer::pose() {
    // Whole steps are counted, so no rounding errors add up. A last step that overshoots the
    // duration is cut back to it.
    const Seconds time = std::min(_steps * kStep, _current->duration);
    for (const std::size_t index : _posed) {
        Binding& binding = _bindings[index];
        binding.pose(*binding.track, time);
    }
}

void TimelinePlayer::fireCues() {
    // A call may stop this timeline, or start one, which has then made no step yet.
    while (_current && _steps > 0 && _nextCue < _current->cues.size()) {
        const Timeline::Cue& cue = _current->cues[_nextCue];
        if (!hasCome(cue.time, _steps * kStep)) return;
        // Must precede the cue: a handler that starts a timeline resets the index to 0, and
        // counting up afterwards would skip that timeline's first cue.
        ++_nextCue;
        if (cue.kind == Timeline::Cue::Kind::Sound) {
            if (const auto& play = director().service<TimelineSounds>().play) play(cue.name);
        } else if (const Handler handler = _root.onResolveCallFuncSelector(&_root, cue.name)) {
            handler(&_root);
        } else {
            logging::warn("no handler \"{}\" for a timeline of \"{}\"", cue.name, _timelines->path);
        }
    }
}

void TimelinePlayer::complete() {
    // Cleared first, so that an unknown successor leaves nothing playing. The successor starts
    // before the callback, so a `play` in the callback wins over it. A timeline that names itself
    // restarts at 0 here and completes again in a later step at the earliest, even with a duration
    // of 0.
    _completed = std::exchange(_current, nullptr);
    if (!_completed->next.empty()) playNamed(_completed->next, false);
    if (const auto callback = _onComplete) callback();  // a copy, because it may replace itself
}

}  // namespace vorpa
