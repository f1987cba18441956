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
    struct Cue {
        enum class Kind { Sound, Call };
        Seconds time;
        Kind kind;
        std::string name;
    };

    std::string name;
    std::string next;
    Seconds duration = 0;
    std::vector<std::vector<Keyframe>> tracks;  ///< by channel; empty where this timeline leaves it alone
    std::vector<Cue> cues;                      ///< in order of time
};

/// The timelines of a layout file, shared by every reading of it.
struct TimelineSet {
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
};

}  // namespace vorpa
