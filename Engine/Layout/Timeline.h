#pragma once

#include <span>
#include <string>
#include <vector>

#include "Engine/Actions/Easing.h"
#include "Engine/Base/Geometry.h"
#include "Engine/Base/TextMap.h"
#include "Engine/Base/Time.h"

namespace vorpa {

class CborReader;

/// One property of the nodes with one id, which some timeline of a file animates.
struct Channel {
    enum class Property { At, Offset, Scale, Rotation, Skew, Opacity, Color, Visible, Image };

    /// A value of any property: a number or a flag lies in `pair.x`.
    struct Value {
        Vec2 pair;
        Color color;
        std::string image;
    };

    std::string id;
    Property property;

    bool operator==(const Channel&) const = default;
};

struct Keyframe {
    Seconds time;
    Channel::Value value;
    ease::Curve easing;  ///< null holds the value to the next keyframe
};

struct Timeline {
    struct Track {
        std::size_t channel;  ///< where it lies in the set's `channels`
        std::vector<Keyframe> keyframes;
    };
    struct Cue {
        enum class Kind { Sound, Call };
        Seconds time;
        Kind kind;
        std::string name;
    };

    std::string name;
    std::string next;
    Seconds duration = 0;
    std::vector<Track> tracks;  ///< in order of channel, only of those that it animates
    std::vector<Cue> cues;      ///< in order of time

    /// The keyframes of a channel; null where this timeline leaves it alone.
    const std::vector<Keyframe>* track(std::size_t channel) const;
};

/// The timelines of a layout file, shared by every reading of it.
struct TimelineSet {
    /// The most that a file may have: the game's have at most fifteen.
    static constexpr std::size_t kMaxTimelines = 1000;

    /// An empty one.
    explicit TimelineSet(std::string path) : path(std::move(path)) {}
    /// Reads the map of the timelines of a file. Throws if it is damaged.
    TimelineSet(std::string path, CborReader& in);

    const Timeline* find(std::string_view name) const;
    /// Where the channels of the nodes with this id lie in `channels`, in order.
    std::span<const std::size_t> channelsOf(std::string_view id) const;
    /// Where the channel lies in `channels`, to which it is added if it is new.
    std::size_t indexOf(const Channel& channel);

    std::string path;
    std::vector<Channel> channels;
    std::vector<Timeline> timelines;

private:
    /// A layout binds each of its ids once, and a file animates a few properties of each.
    TextMap<std::vector<std::size_t>> _channelsById;
    TextMap<std::size_t> _timelinesByName;  ///< where they lie in `timelines`
};

}  // namespace vorpa
