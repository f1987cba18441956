/*
 * Checks a layout and rebuilds it as the tree that is written out. `root` first walks the nodes,
 * which collects their ids, then merges the timelines, and then compiles each of them. That order
 * matters, because tracks are checked against the ids, and `next` and `autoplay` against the
 * merged timelines. Node values and keyframe values pass through the same `property`, so both obey
 * the same rules. Descriptions found where a file is expected go to the caller's `makeFile`, and
 * the path it returns takes their place.
 */
#include "Tools/Bake/Output/LayoutCompiler.h"

#include <map>
#include <set>

#include "Tools/Bake/Art/Color.h"

namespace vorpa::bake {
namespace {

constexpr std::string_view kNodeKeys =
    "type class member name id at anchor size scale rotation skew visible opacity color cascade z tag children";
constexpr std::string_view kRootKeys = "sheets timelines autoplay";
// What a track may animate. Each of these must also be a key that `property` can check, since
// keyframe values go through it.
constexpr std::string_view kProperties = "at offset scale rotation skew opacity color visible image";

// The keys each type adds to `kNodeKeys`. A type without an entry here is refused as unknown, so
// those that add nothing are listed too.
const std::map<std::string, std::string_view> kKeysByType{
    {"node", ""},
    {"layer", ""},
    {"color", ""},
    {"sprite", "image flipX flipY additive"},
    {"nineSlice", "image insets"},
    {"label", "text font fontSize align valign outline maxWidth"},
    {"button", "image pressedImage disabledImage handler enabled swallow"},
    {"progress", "image percent"},
    {"clip", "region"},
    {"scroll", "direction bounce content"},
    {"embed", "file"},
};

const std::map<std::string, std::string_view> kChoicesByKey{
    {"align", "left center right"}, {"valign", "top center bottom"}, {"direction", "horizontal vertical"}};

// The key that gives a node's type away, for nodes that name neither a type nor a class.
constexpr std::pair<const char*, const char*> kTypeByKey[] = {
    {"handler", "button"}, {"insets", "nineSlice"}, {"percent", "progress"}, {"image", "sprite"},
    {"text", "label"},     {"fontSize", "label"},   {"font", "label"},       {"file", "embed"},
};

bool isEasing(std::string_view name) {
    // "InOut" has to be tried before "Out", which is also its ending: "quadInOut" must leave
    // "quad", not "quadIn".
    for (const std::string_view suffix : {"InOut", "In", "Out"}) {
        if (!name.ends_with(suffix)) continue;
        return isOneOf(name.substr(0, name.size() - suffix.size()), "quad cubic quart quint sine back bounce elastic");
    }
    return isOneOf(name, "linear hold");
}

std::string opaqueColor(const Value& value) {
    // Anything less than opaque is refused, so that transparency has one place, the `opacity` key.
    const Color color = Color::parse(value);
    if (color.alpha < 1) fail("a layout's colour has no alpha; use opacity");
    return color.hex();
}

class Compiler {
public:
    explicit Compiler(const InlineFileMaker& makeFile) : _makeFile(makeFile) {}

    Value root(const Value& source) {
        // The nodes come first: this fills `_ids`, which the tracks of the timelines are checked
        // against.
        Value result = node(source, kRootKeys);
        // All timelines are in place before one is compiled, so `next` may name a timeline that
        // comes later in the map.
        _timelines = merged(member(source, "timelines"));
        for (const auto& [name, each] : _timelines.items()) {
            result["timelines"][name] = blaming(originOf(each), [&, &each = each] { return timeline(each); });
        }
        if (source.contains("autoplay")) result["autoplay"] = timelineName(source["autoplay"]);
        for (const Value* sheet : flattened(member(source, "sheets"))) {
            // `push_back` turns a missing entry into a list, so a layout without sheets gets no
            // "sheets" at all.
            result["sheets"].push_back(toText(*sheet));
        }
        return result;
    }

private:
    Value node(const Value& source, std::string_view furtherKeys = {}) {
        return blaming(originOf(source), [&] {
            const std::string type = typeOf(source);
            // `furtherKeys` is empty for every node but the root, so timelines, sheets and
            // autoplay are refused further down the tree.
            requireKnownKeys(source, "a node", fmt::format("{} {} {}", kNodeKeys, keysOf(type, source), furtherKeys));
            Value result = Value::object();
            if (!type.empty()) result["type"] = type;
            for (const auto& [key, value] : source.items()) {
                // The root's own keys pass the check above but are left to `root`, which compiles
                // them separately.
                if (key != kOrigin && !isOneOf(key, kRootKeys)) result[key] = property(key, value);
            }
            // Tracks address a node by its id, else its name, else its member. A node with none of
            // them adds "root", which the set already holds. `property` has made text of all three
            // by now.
            _ids.insert(result.value("id", result.value("name", result.value("member", "root"))));
            return result;
        });
    }

    // An explicit type wins, then a class, which leaves the type open, and then the first telling
    // key. The order of `kTypeByKey` counts: a node with both `handler` and `image` is a button,
    // and `image` alone makes a sprite.
    static std::string typeOf(const Value& source) {
        if (source.contains("type")) return toText(source["type"]);
        if (source.contains("class")) return {};
        for (const auto& [key, type] : kTypeByKey) {
            if (source.contains(key)) return type;
        }
        return {};
    }

    // With a class but no type, the keys of all types are allowed. With neither, nothing is added
    // to the common keys.
    static std::string keysOf(const std::string& type, const Value& source) {
        if (const auto found = kKeysByType.find(type); found != kKeysByType.end()) return std::string{found->second};
        if (!type.empty()) fail("unknown type '{}'", type);
        std::string keys;
        if (!source.contains("class")) return keys;
        // Only the game knows which type a class derives from.
        for (const auto& [name, typeKeys] : kKeysByType) {
            if (!typeKeys.empty()) keys += fmt::format("{} ", typeKeys);
        }
        return keys;
    }

    // Picks the check by key, whatever the node's type, and returns the value to write. Keys that
    // no case claims end up as text, so a new key that is not text needs a case of its own.
    Value property(const std::string& key, const Value& value) {
        if (key == "children") return children(value);
        if (key == "content") return node(value);
        if (key == "color") return opaqueColor(value);
        if (key == "font") return file(value, ".fnt");
        if (isOneOf(key, "image pressedImage disabledImage")) return file(value, ".png");
        if (isOneOf(key, "rotation opacity z tag fontSize maxWidth percent")) return fromNumber(toNumber(value));
        // One number may stand for the whole list and is kept as it is: `scale: 2` stays 2, while
        // `scale: [1, 2]` goes on to the check for two numbers.
        if (isOneOf(key, "scale insets") && value.is_number()) return value;
        if (isOneOf(key, "at offset anchor size scale skew")) return numbers(key, value, 2);
        if (isOneOf(key, "insets region")) return numbers(key, value, 4);
        if (key == "outline") {
            if (!value.is_array() || value.size() != 2) fail("expected outline: [width, colour]");
            // The braces build a two-element list here; nlohmann would make an object of them if
            // every element were itself a pair beginning with a string.
            return {fromNumber(toNumber(value[0])), opaqueColor(value[1])};
        }
        if (isOneOf(key, "visible cascade flipX flipY additive enabled swallow bounce")) {
            if (!value.is_boolean()) fail("'{}' is true or false, not {}", key, describe(value));
            return value;
        }
        const std::string text = toText(value);
        const auto choices = kChoicesByKey.find(key);
        if (choices != kChoicesByKey.end() && !isOneOf(text, choices->second)) {
            fail("unknown {} '{}' (known: {})", key, text, choices->second);
        }
        return text;
    }

    static Value numbers(const std::string& key, const Value& value, std::size_t count) {
        const bool fits = value.is_array() && value.size() == count && std::ranges::all_of(value, &Value::is_number);
        if (!fits) fail("'{}' is a list of {} numbers, not {}", key, count, describe(value));
        return value;
    }

    Value children(const Value& source) {
        Value list = Value::array();
        for (const Value* child : flattened(source)) {
            list.push_back(node(*child));
        }
        return list;
    }

    std::string file(const Value& value, std::string_view extension) {
        // A map or a list is a description to be made into a file; anything else is already the
        // path of one.
        return value.is_structured() ? _makeFile(value, extension) : toText(value);
    }

    Value timeline(const Value& source) {
        requireKnownKeys(source, "a timeline", "tracks duration loop next sounds calls");
        Value result = Value::object();
        if (source.contains("duration")) result["duration"] = toNumber(source["duration"]);
        if (source.contains("loop")) result["loop"] = isTrue(source["loop"]);
        if (source.contains("next")) result["next"] = timelineName(source["next"]);
        // Each cue is a pair of time and value; `at` throws if either is missing.
        for (const Value& cue : member(source, "sounds")) {
            result["sounds"].push_back({toNumber(cue.at(0)), file(cue.at(1), ".mp3")});
        }
        for (const Value& cue : member(source, "calls")) {
            result["calls"].push_back({toNumber(cue.at(0)), toText(cue.at(1))});
        }
        // Set even when there are no tracks, so every compiled timeline has this entry.
        result["tracks"] = Value::object();
        for (const Value* tracks : flattened(member(source, "tracks"))) {
            // Each map of tracks is merged and blamed by itself. If two maps animate the same
            // property of a node, the later keyframes replace the earlier ones.
            blaming(originOf(*tracks), [&] { addTracks(merged(*tracks), result["tracks"]); });
        }
        return result;
    }

    void addTracks(const Value& source, Value& tracks) {
        for (const auto& [id, listed] : source.items()) {
            if (!_ids.contains(id)) fail("no node has the id '{}'", id);
            const Value properties = merged(listed);
            requireKnownKeys(properties, "a track", kProperties);
            for (const auto& [name, frames] : properties.items()) {
                tracks[id][name] = keyframes(name, frames);
            }
        }
    }

    Value keyframes(const std::string& name, const Value& frames) {
        Value result = Value::array();
        for (const Value& frame : frames) {
            if (!frame.is_array() || frame.size() < 2 || frame.size() > 3) {
                fail("expected [time, value] or [time, value, easing], found {}", describe(frame));
            }
            const double time = toNumber(frame[0]);
            // Equal times are allowed, so a value can jump: [1, 0] may be followed by [1, 5], but
            // not by [0.9, 5].
            if (!result.empty() && time < toNumber(result.back()[0]))
                fail("the keyframes of '{}' go back in time", name);
            result.push_back(Value::array({time, property(name, frame[1])}));
            if (frame.size() == 2) continue;
            if (!isEasing(toText(frame[2]))) fail("unknown easing {}", describe(frame[2]));
            result.back().push_back(frame[2]);
        }
        return result;
    }

    std::string timelineName(const Value& name) const {
        // Holds only once `root` has merged the timelines; before that `_timelines` is null and
        // contains nothing.
        if (!_timelines.contains(toText(name))) fail("no timeline is called {}", describe(name));
        return toText(name);
    }

    // A reference, so the maker must outlive the compiler. In `compileLayout` the compiler is a
    // temporary that is gone by the end of the statement.
    const InlineFileMaker& _makeFile;
    // "root" is there from the start, so tracks can use it even when the root node has an id of
    // its own.
    std::set<std::string> _ids{"root"};
    Value _timelines;
};

}  // namespace

Value compileLayout(const Value& layout, const InlineFileMaker& makeFile) {
    return Compiler{makeFile}.root(layout);
}

}  // namespace vorpa::bake
