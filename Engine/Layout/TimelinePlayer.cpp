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

void showImage(Node& node, const std::string& image) {
    auto* sprite = dynamic_cast<Sprite*>(&node);
    if (sprite && !image.empty() && sprite->image() != image) sprite->setImage(image);
}

}  // namespace

/// A channel on one node.
struct TimelinePlayer::Binding {
    std::size_t channel;
    Property property;
    Node* node;
    Ref<Node> held;  ///< null for the root, which owns the player
    Value inFile;
    Vec2 offset;

    void apply(const Value& value) {
        switch (property) {
            case Property::At:
                return node->setPosition(value.pair);
            case Property::Offset:
                return shiftTo(value.pair);
            case Property::Scale:
                return node->setScale(value.pair);
            case Property::Rotation:
                return node->setRotation(value.pair.x);
            case Property::Skew:
                return node->setSkew(value.pair);
            case Property::Opacity:
                return node->setOpacity(static_cast<int>(std::lround(value.pair.x)));
            case Property::Color:
                return node->setColor(value.color);
            case Property::Visible:
                return node->setVisible(value.pair.x != 0);
            case Property::Image:
                return showImage(*node, value.image);
        }
    }

    /// Relative, so that the code may place the node wherever it likes meanwhile.
    void shiftTo(Vec2 target) {
        node->translate(double{target.x} - offset.x, double{target.y} - offset.y);
        offset = target;
    }

    void pose(const std::vector<Keyframe>& track, Seconds time) {
        const auto to = std::ranges::find_if(track, [time](const Keyframe& key) { return !hasCome(key.time, time); });
        if (to == track.begin()) return apply(to->value);
        const Keyframe& from = *std::prev(to);
        if (to == track.end() || !from.easing) return apply(from.value);
        const float t = from.easing(static_cast<float>(std::max(0.0, time - from.time) / (to->time - from.time)));
        if (property == Property::Color) return node->setColor(mix(from.value.color, to->value.color, t));
        apply({mix(from.value.pair, to->value.pair, t)});
    }
};

TimelinePlayer::TimelinePlayer(Node& root) : _root(root) {}

TimelinePlayer::~TimelinePlayer() = default;

void TimelinePlayer::load(std::shared_ptr<const TimelineSet> timelines) {
    _timelines = std::move(timelines);
    _bindings.clear();
    _current = nullptr;
}

void TimelinePlayer::bind(std::string_view id, Node& node) {
    for (std::size_t index = 0; index < _timelines->channels.size(); ++index) {
        const auto& [channelId, property] = _timelines->channels[index];
        if (channelId != id) continue;
        _bindings.push_back({index, property, &node, &node == &_root ? nullptr : &node, valueOf(node, property)});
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
    if (const Timeline* timeline = find(name)) return start(*timeline);
    logging::warn("no timeline \"{}\" in \"{}\"", name, _timelines ? _timelines->path : _root.name());
}

void TimelinePlayer::start(const Timeline& timeline) {
    _current = &timeline;
    _startStep = director().stepCount();
    _steps = 0;
    _nextCue = 0;
    ++_starts;
    for (Binding& binding : _bindings) {
        if (timeline.tracks[binding.channel].empty()) binding.apply(binding.inFile);
    }
    pose();
    _root.wake();
}

void TimelinePlayer::advance() {
    if (!_current || _startStep == director().stepCount()) return;
    ++_steps;
    pose();
    const int starts = _starts;
    fireCues();
    if (_current && _starts == starts && hasCome(_current->duration, _steps * kStep)) complete();
}

void TimelinePlayer::pose() {
    const Seconds time = std::min(_steps * kStep, _current->duration);
    for (Binding& binding : _bindings) {
        const std::vector<Keyframe>& track = _current->tracks[binding.channel];
        if (!track.empty()) binding.pose(track, time);
    }
}

void TimelinePlayer::fireCues() {
    // A call may stop this timeline, or start one, which has then made no step yet.
    while (_current && _steps > 0 && _nextCue < _current->cues.size()) {
        const Timeline::Cue& cue = _current->cues[_nextCue];
        if (!hasCome(cue.time, _steps * kStep)) return;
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
    _completed = std::exchange(_current, nullptr);
    if (!_completed->next.empty()) play(_completed->next);
    if (const auto callback = _onComplete) callback();  // a copy, because it may replace itself
}

}  // namespace vorpa
