#include "Engine/Layout/Timeline.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Layout/LayoutValues.h"

namespace vorpa {
namespace {

using Property = Channel::Property;

Property propertyNamed(const std::string& name) {
    return layout::choiceOf<Property>(name, {{"at", Property::At},
                                             {"offset", Property::Offset},
                                             {"scale", Property::Scale},
                                             {"rotation", Property::Rotation},
                                             {"skew", Property::Skew},
                                             {"opacity", Property::Opacity},
                                             {"color", Property::Color},
                                             {"visible", Property::Visible},
                                             {"image", Property::Image}});
}

Channel::Value readValue(Property property, const Json& value) {
    if (property == Property::Color) return {.color = layout::colorOf(value)};
    if (property == Property::Image) return {.image = value.get<std::string>()};
    if (property == Property::Visible) return {.pair = {value.get<bool>(), 0}};
    return {.pair = layout::pairOf(value)};
}

ease::Curve readEasing(Property property, const Json& keyframe) {
    const std::string name = keyframe.size() > 2 ? keyframe[2].get<std::string>() : "linear";
    if (name == "hold" || property == Property::Visible || property == Property::Image) return nullptr;
    if (const ease::Curve curve = ease::named(name)) return curve;
    throw std::runtime_error{"unknown easing \"" + name + "\""};
}

std::vector<Keyframe> readTrack(Property property, const Json& keyframes) {
    std::vector<Keyframe> track;
    for (const Json& keyframe : keyframes) {
        track.push_back(
            {keyframe.at(0).get<Seconds>(), readValue(property, keyframe.at(1)), readEasing(property, keyframe)});
    }
    std::ranges::stable_sort(track, {}, &Keyframe::time);
    return track;
}

std::size_t indexOf(const Channel& channel, std::vector<Channel>& channels) {
    const auto index = static_cast<std::size_t>(std::ranges::find(channels, channel) - channels.begin());
    if (index == channels.size()) channels.push_back(channel);
    return index;
}

void readTracks(const Json& tracks, Timeline& timeline, std::vector<Channel>& channels) {
    for (const auto& [id, properties] : tracks.items()) {
        for (const auto& [name, keyframes] : properties.items()) {
            const Channel channel{id, propertyNamed(name)};
            const std::size_t index = indexOf(channel, channels);
            timeline.tracks.resize(channels.size());
            const auto& track = timeline.tracks[index] = readTrack(channel.property, keyframes);
            if (!track.empty()) timeline.duration = std::max(timeline.duration, track.back().time);
        }
    }
}

void readCues(const Json& cues, Timeline::Cue::Kind kind, Timeline& timeline) {
    for (const Json& cue : cues) {
        timeline.cues.push_back({cue.at(0).get<Seconds>(), kind, cue.at(1).get<std::string>()});
        timeline.duration = std::max(timeline.duration, timeline.cues.back().time);
    }
    std::ranges::stable_sort(timeline.cues, {}, &Timeline::Cue::time);
}

Timeline readTimeline(const std::string& name, const Json& source, std::vector<Channel>& channels) {
    Timeline timeline{.name = name};
    if (source.is_null()) return timeline;
    if (source.contains("tracks")) readTracks(source["tracks"], timeline, channels);
    if (source.contains("sounds")) readCues(source["sounds"], Timeline::Cue::Kind::Sound, timeline);
    if (source.contains("calls")) readCues(source["calls"], Timeline::Cue::Kind::Call, timeline);
    timeline.duration = source.value("duration", timeline.duration);
    timeline.next = source.value("loop", false) ? name : source.value("next", "");
    return timeline;
}

}  // namespace

TimelineSet::TimelineSet(std::string filePath, const Json& description) : path(std::move(filePath)) {
    for (const auto& [name, source] : description.items())
        timelines.push_back(readTimeline(name, source, channels));
    for (Timeline& timeline : timelines)
        timeline.tracks.resize(channels.size());
}

const Timeline* TimelineSet::find(std::string_view name) const {
    const auto found = std::ranges::find(timelines, name, &Timeline::name);
    return found != timelines.end() ? &*found : nullptr;
}

}  // namespace vorpa
