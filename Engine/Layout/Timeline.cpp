/*
 * Reads the timelines of a layout file into a TimelineSet and answers lookups in it. The
 * constructor walks the map of names and hands each entry to readTimeline, which gathers tracks,
 * cues, duration and successor. A track keeps an index into the set's `channels`, handed out by
 * indexOf, so timelines that animate the same property of the same id share one index. Tracks end
 * up in order of channel, keyframes and cues in order of time, and both the lookup here and the
 * player depend on that.
 */
#include "Engine/Layout/Timeline.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Layout/CborReader.h"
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

// Fills only the member that suits the property and leaves the others at their defaults. A flag
// becomes 0 or 1 in `pair.x`.
Channel::Value readValue(Property property, CborReader& in) {
    if (property == Property::Color) return {.color = layout::colorOf(in.readText())};
    if (property == Property::Image) return {.image = in.readText()};
    if (property == Property::Visible) return {.pair = {in.readFlag(), 0}};
    return {.pair = layout::readPair(in)};
}

// Visibility and images cannot be blended, so they get the null curve whatever easing is named,
// even an unknown one. For the rest only "hold" gives null, and a name without a curve throws.
ease::Curve easingOf(Property property, const std::string& name) {
    if (name == "hold" || property == Property::Visible || property == Property::Image) return nullptr;
    if (const ease::Curve curve = ease::named(name)) return curve;
    throw std::runtime_error{"unknown easing \"" + name + "\""};
}

/// Null, where the file has nothing.
template <class Each>
void readEach(CborReader& in, Each each) {
    if (!in.readNull()) in.readArray(each);
}

std::vector<Keyframe> readTrack(Property property, CborReader& in) {
    std::vector<Keyframe> track;
    readEach(in, [&] {
        Keyframe keyframe{};
        std::string easing = "linear";
        in.readElements(2, [&](std::size_t index) {
            if (index == 0) keyframe.time = in.readNumber();
            if (index == 1) keyframe.value = readValue(property, in);
            if (index == 2) easing = in.readText();
            return index < 3;
        });
        keyframe.easing = easingOf(property, easing);
        track.push_back(std::move(keyframe));
    });
    // The player walks the keyframes once, forwards, so they must be in order of time. The sort is
    // stable: of two at the same time, the later in the file shows from that moment.
    std::ranges::stable_sort(track, {}, &Keyframe::time);
    return track;
}

/// A map, or nothing (null).
template <class Each>
void readNames(CborReader& in, Each each) {
    if (!in.readNull()) in.readMap(each);
}

void readTracks(CborReader& in, Timeline& timeline, TimelineSet& set) {
    std::vector<Timeline::Track>& tracks = timeline.tracks;
    readNames(in, [&](const std::string& id) {
        readNames(in, [&](const std::string& name) {
            const Channel channel{id, propertyNamed(name)};
            std::vector<Keyframe> track = readTrack(channel.property, in);
            if (!track.empty()) timeline.duration = std::max(timeline.duration, track.back().time);
            tracks.push_back({set.indexOf(channel), std::move(track)});
        });
    });
    // A channel given twice: the later holds.
    std::ranges::stable_sort(tracks, {}, &Timeline::Track::channel);
    const auto sameChannel = [](const Timeline::Track& one, const Timeline::Track& other) {
        return one.channel == other.channel;
    };
    // Run backwards, unique keeps the last of equal channels and packs what it keeps at the end,
    // so the front is erased: channels 0, 0, 1 leave the second 0 and the 1. Empty tracks go only
    // afterwards, so that a later empty one also takes back an earlier one.
    tracks.erase(tracks.begin(), std::unique(tracks.rbegin(), tracks.rend(), sameChannel).base());
    std::erase_if(tracks, [](const Timeline::Track& track) { return track.keyframes.empty(); });
}

void readCues(CborReader& in, Timeline::Cue::Kind kind, Timeline& timeline) {
    readEach(in, [&] {
        Timeline::Cue cue{.kind = kind};
        in.readElements(2, [&](std::size_t index) {
            if (index == 0) cue.time = in.readNumber();
            if (index == 1) cue.name = in.readText();
            return index < 2;
        });
        timeline.cues.push_back(std::move(cue));
        timeline.duration = std::max(timeline.duration, timeline.cues.back().time);
    });
    // Sounds and calls share one list, so the sort after each key merges them. The player stops at
    // the first cue that has not come.
    std::ranges::stable_sort(timeline.cues, {}, &Timeline::Cue::time);
}

Timeline readTimeline(const std::string& name, CborReader& in, TimelineSet& set) {
    Timeline timeline{.name = name};
    if (in.readNull()) return timeline;
    // Kept apart until the whole map is read, as the keys may come in any order. A given duration
    // beats the computed one: with a last keyframe at 2 and a duration of 1, the timeline ends at
    // 1. Likewise `loop` beats `next`.
    std::optional<Seconds> duration;
    bool loops = false;
    in.readMap([&](const std::string& key) {
        if (key == "tracks") {
            readTracks(in, timeline, set);
        } else if (key == "sounds") {
            readCues(in, Timeline::Cue::Kind::Sound, timeline);
        } else if (key == "calls") {
            readCues(in, Timeline::Cue::Kind::Call, timeline);
        } else if (key == "duration") {
            duration = in.readNumber();
        } else if (key == "loop") {
            loops = in.readFlag();
        } else if (key == "next") {
            timeline.next = in.readText();
        } else {
            in.readJson();
        }
    });
    timeline.duration = duration.value_or(timeline.duration);
    if (loops) timeline.next = name;
    return timeline;
}

}  // namespace

// A binary search, which relies on readTracks having left one track per channel in ascending
// order.
const std::vector<Keyframe>* Timeline::track(std::size_t channel) const {
    const auto found = std::ranges::lower_bound(tracks, channel, {}, &Track::channel);
    return found != tracks.end() && found->channel == channel ? &found->keyframes : nullptr;
}

TimelineSet::TimelineSet(std::string filePath, CborReader& in) : path(std::move(filePath)) {
    readNames(in, [&](const std::string& name) {
        Timeline timeline = readTimeline(name, in, *this);
        // A name given twice: the later holds.
        const auto [given, isNew] = _timelinesByName.try_emplace(name, timelines.size());
        // The map got the index before the timeline was stored, so a repeated name finds the old
        // place and does not count towards the limit.
        if (!isNew) return void(timelines[given->second] = std::move(timeline));
        if (timelines.size() == kMaxTimelines)
            throw std::runtime_error{"it has more than " + std::to_string(kMaxTimelines) + " timelines"};
        timelines.push_back(std::move(timeline));
    });
}

const Timeline* TimelineSet::find(std::string_view name) const {
    const auto found = _timelinesByName.find(name);
    return found != _timelinesByName.end() ? &timelines[found->second] : nullptr;
}

std::span<const std::size_t> TimelineSet::channelsOf(std::string_view id) const {
    const auto found = _channelsById.find(id);
    if (found == _channelsById.end()) return {};
    return found->second;
}

// Searches only the channels of this id. Indices handed out earlier stay valid, because new
// channels go to the end.
std::size_t TimelineSet::indexOf(const Channel& channel) {
    std::vector<std::size_t>& ofId = _channelsById[channel.id];
    const auto given =
        std::ranges::find(ofId, channel.property, [&](std::size_t index) { return channels[index].property; });
    if (given != ofId.end()) return *given;
    ofId.push_back(channels.size());
    channels.push_back(channel);
    return channels.size() - 1;
}

}  // namespace vorpa
