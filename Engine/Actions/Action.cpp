/*
 * Describes actions as shared, unchanging recipes and plays them through players, callables that
 * are told the time since their start and bring the node to the state of that time. The simple
 * actions are built from a start function and, where there is one, a way back; sequences, rounds
 * and parallels start the players of other actions and share the time out among them. Players lie
 * in a `Room`, which takes its memory from reusable blocks. They refer back into the recipe that
 * started them, so a recipe has to outlive its players.
 */
#include "Engine/Actions/Action.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

// The head of a piece of memory, with the bytes that it offers directly behind it. `size` counts
// the head too, so `end()` measures from the head while `bytes()` steps over it.
struct Action::Room::Block {
    Block* next;
    std::size_t size;

    std::byte* bytes() { return reinterpret_cast<std::byte*>(this + 1); }
    std::byte* end() { return reinterpret_cast<std::byte*>(this) + size; }
};

// Blocks of `kBlockSize` that cleared rooms gave back, in one list for all rooms. It is changed
// without a lock, so rooms have to grow and clear on the same thread.
constinit Action::Room::Block* Action::Room::spareBlocks = nullptr;

namespace {

using Player = Action::Player;
using Room = Action::Room;
using Run = Action::Run;

/// Enough for the players of most actions.
constexpr std::size_t kBlockSize = 512;

// An action of no duration is at its goal at once, which also avoids dividing by 0. The result is
// not held to 1: an easing that overshoots passes a time beyond the duration.
float progressOf(Seconds time, Seconds duration) {
    return duration > 0 ? static_cast<float>(time / duration) : 1.f;
}

// Stands in a recipe for the way back that an action with a fixed goal lacks.
struct NoWayBack {};

/// What `start(run, room)` gives the player of, and `reverse()` the way back of.
template <class Start, class Reverse>
class RecipeOf final : public Action::Recipe {
public:
    RecipeOf(Start start, Reverse reverse) : _start(std::move(start)), _reverse(std::move(reverse)) {}

    Player& start(Run run, Room& room) const override { return _start(run, room); }
    Action reversed(Seconds duration) const override {
        // The choice has to fall at compile time, since a `NoWayBack` cannot be called and the
        // other branch would not compile for it.
        if constexpr (std::is_same_v<Reverse, NoWayBack>) {
            return Recipe::reversed(duration);
        } else {
            return _reverse();
        }
    }

private:
    Start _start;
    Reverse _reverse;
};

template <class Start, class Reverse = NoWayBack>
Action recipe(Seconds duration, Start start, Reverse reverse = {}) {
    return {duration, std::make_shared<const RecipeOf<Start, Reverse>>(std::move(start), std::move(reverse))};
}

/// An action whose `prepare` looks at the node when its time comes and gives the function of its progress. Starting it
/// only makes room, so that a sequence may start its steps long before they play.
template <class Prepare, class Reverse = NoWayBack>
Action gradual(Seconds duration, Prepare prepare, Reverse reverse = {}) {
    // The player refers to the `prepare` that the recipe's own copy of this function holds, and
    // copies nothing of it. `apply` stays empty until the first call, because the steps before
    // this one may still change the node.
    const auto start = [duration, prepare](Run run, Room& room) -> Player& {
        using Apply = decltype(prepare(run.node));
        return room.keep([duration, &prepare, &node = run.node, apply = std::optional<Apply>{}](Seconds time) mutable {
            if (!apply) apply.emplace(prepare(node));
            (*apply)(progressOf(time, duration));
        });
    };
    return recipe(duration, start, std::move(reverse));
}

/// Takes a property from the value it has at the start to `target` of that value.
template <class Get, class Set, class Target, class Reverse = NoWayBack>
Action change(Seconds duration, Get get, Set set, Target target, Reverse reverse = {}) {
    // The start value is read once and each call then sets the property outright. Two changes of
    // the same property at one time therefore do not add up: the one called last wins.
    const auto prepare = [=](Node& node) {
        const auto from = std::invoke(get, node);
        return [&node, set, from, to = target(from)](float t) { std::invoke(set, node, mix(from, to, t)); };
    };
    return gradual(duration, prepare, std::move(reverse));
}

// A target that pays no heed to the start value, for the actions that go to a fixed goal.
template <class Value>
auto always(Value value) {
    return [value](Value) { return value; };
}

template <class Effect>
Action instant(Effect effect) {
    // The effect happens at every call of the player, so it counts on being called once. `Turns`
    // sees to that: a step without duration is over as soon as it is reached, and is then passed
    // by.
    const auto start = [effect](Run run, Room& room) -> Player& {
        return room.keep([&effect, &node = run.node](Seconds) { std::invoke(effect, node); });
    };
    // An effect has no direction, so it is its own reverse: a reversed `hide()` still hides.
    return recipe(0, start, [effect] { return instant(effect); });
}

/// Moves a node from wherever it is by the growth of an offset, so that several moves add up.
class Mover {
public:
    explicit Mover(Node& node) : _node(node) {}

    // Moves the node only by what the offset has grown since the last call. Offsets of 3 and then
    // 5 translate it by 3 and then by 2, and whatever else moved it in between is kept.
    void reach(double x, double y) {
        _node.translate(x - _x, y - _y);
        _x = x;
        _y = y;
    }
    /// On a grid, so that the sums are exact and the way back ends where the way out began.
    void pass(Vec2 offset) { reach(onGrid(offset.x), onGrid(offset.y)); }

private:
    // Rounds to a multiple of 1/65536, which a double holds exactly at any ordinary distance: 0.1
    // becomes 6554/65536. Differences of such numbers add up again without a remainder.
    static double onGrid(double value) { return std::round(value * 0x1p16) * 0x1p-16; }

    Node& _node;
    double _x = 0;
    double _y = 0;
};

/// Moves along `path(start, progress)` to `end`; both are relative to the start unless `absolute`.
template <class Path, class Reverse = NoWayBack>
Action travel(Seconds duration, Vec2 end, bool absolute, Path path, Reverse reverse = {}) {
    // An absolute move reads its origin here, when its turn comes; a relative one counts from
    // zero.
    const auto prepare = [=](Node& node) {
        return [=, origin = absolute ? node.position() : Vec2{}, mover = Mover{node}](float t) mutable {
            // The end is reached without the grid, so that rounding does not leave the node beside
            // its goal. Progress is exactly 1 there, since the last call passes the duration
            // itself.
            if (t == 1) return mover.reach(double{end.x} - origin.x, double{end.y} - origin.y);
            mover.pass(path(origin, t) - origin);
        };
    };
    return gradual(duration, prepare, std::move(reverse));
}

auto lineTo(Vec2 end) {
    return [end](Vec2 start, float t) { return mix(start, end, t); };
}

// A cubic Bézier curve by repeated mixing: four points give three, then two, then one. With x at
// 0, 0, 8 and 8, half way gives 0, 4 and 8, then 2 and 6, then 4.
auto curveTo(Vec2 control1, Vec2 control2, Vec2 end) {
    return [=](Vec2 start, float t) {
        const Vec2 middle = mix(control1, control2, t);
        return mix(mix(mix(start, control1, t), middle, t), mix(middle, mix(control2, end, t), t), t);
    };
}

void setScale(Node& node, Vec2 scale) {
    node.setScale(scale);
}

// Mixes in floats and rounds only what it sets, so a slow fade does not stick between two whole
// steps: half way from 0 to 255 is 127.5, set as 128.
template <class Reverse = NoWayBack>
Action fade(Seconds duration, int opacity, Reverse reverse = {}) {
    const auto get = [](const Node& node) { return static_cast<float>(node.opacity()); };
    const auto set = [](Node& node, float value) { node.setOpacity(static_cast<int>(std::lround(value))); };
    return change(duration, get, set, always(static_cast<float>(opacity)), std::move(reverse));
}

// Turns the order round as well as each action, so that what came last is undone first.
std::vector<Action> eachReversed(const std::vector<Action>& actions) {
    std::vector<Action> result;
    for (auto action = actions.rbegin(); action != actions.rend(); ++action)
        result.push_back(action->reversed());
    return result;
}

/// Starts each of `actions`, in order.
std::span<Player*> startEach(const std::vector<Action>& actions, Run run, Room& room) {
    // The span stays valid while the players are added, because a room that grows takes a further
    // block and does not move the old ones.
    const std::span<Player*> players = room.places(actions.size());
    for (std::size_t index = 0; index < actions.size(); ++index)
        players[index] = &actions[index].start(run, room);
    return players;
}

/// How far a run of actions played one after another has come. Each plays to its very end, even when a step jumps
/// over it.
class Turns {
public:
    Turns(Run run, std::size_t count) : _run(run), _count(count) {}

    /// `playerOf(index)` is the player of the action at `index`, of `durationOf(index)`; `ended(index)` follows its
    /// last call.
    template <class DurationOf, class PlayerOf, class Ended>
    void play(Seconds time, DurationOf durationOf, PlayerOf playerOf, Ended ended) {
        // `time` counts from the start of the whole run. With steps of 1 and 2 seconds, a jump to
        // 2.5 gives the first player its full 1 and the second 1.5. `stopped` is looked at again
        // before each step, as the step before may have ended the run.
        for (; _index < _count && !_run.stopped; ++_index) {
            const Seconds duration = durationOf(_index);
            Player& player = playerOf(_index);
            if (!hasCome(_begun + duration, time)) return player(std::max(0.0, time - _begun));
            player(duration);
            ended(_index);
            // Adds the step's duration and not the time that has passed, so an overrun goes to the
            // next step and rounds do not drift.
            _begun += duration;
        }
    }

private:
    Run _run;
    std::size_t _count;
    std::size_t _index = 0;
    Seconds _begun = 0;
};

/// Plays its steps in turn. All are started at once, so that one giving way to the next costs nothing.
class Sequence final : public Action::Recipe {
public:
    explicit Sequence(std::vector<Action> steps) : _steps(std::move(steps)) {}

    Player& start(Run run, Room& room) const override {
        return room.keep(
            [this, players = startEach(_steps, run, room), turns = Turns{run, _steps.size()}](Seconds time) mutable {
                const auto durationOf = [this](std::size_t index) { return _steps[index].duration(); };
                const auto playerOf = [players](std::size_t index) -> Player& { return *players[index]; };
                turns.play(time, durationOf, playerOf, [](std::size_t) {});
            });
    }
    // The given duration is not needed, since the reversed steps bring their own.
    Action reversed(Seconds) const override { return act::sequence(eachReversed(_steps)); }

private:
    std::vector<Action> _steps;
};

/// Plays one action `count` times. Each round is started as its turn comes, in a room that the next round reuses, since
/// there may be any number of them.
class Rounds final : public Action::Recipe {
public:
    Rounds(Action action, std::size_t count) : _action(std::move(action)), _count(count) {}

    Player& start(Run run, Room& room) const override {
        return room.keep([this, run, turns = Turns{run, _count}, round = Room{},
                          player = static_cast<Player*>(nullptr)](Seconds time) mutable {
            const auto durationOf = [this](std::size_t) { return _action.duration(); };
            const auto playerOf = [&](std::size_t) -> Player& {
                // The first call of a round starts its player, so a gradual action reads the node
                // anew each round: three rounds of a move by 10 go 30.
                if (!player) player = &_action.start(run, round);
                return *player;
            };
            const auto ended = [&](std::size_t) {
                // The player lies in `round`, so its pointer has to go when the room is cleared.
                // This follows the round's last call, when nothing uses the player any more.
                player = nullptr;
                round.clear();
            };
            turns.play(time, durationOf, playerOf, ended);
        });
    }
    Action reversed(Seconds) const override {
        // Has to be asked first: cast to int, this count would be -1, which `repeat` takes as no
        // rounds at all.
        if (_count == kForever) return act::forever(_action.reversed());
        return act::repeat(_action.reversed(), static_cast<int>(_count));
    }

    static constexpr std::size_t kForever = std::numeric_limits<std::size_t>::max();

private:
    Action _action;
    std::size_t _count;
};

// Gives every part the same time and keeps no account of which have ended. It relies on
// `act::parallel` having made each part a sequence of the full length; a bare instant action in
// here would have its effect at every call.
class Parallel final : public Action::Recipe {
public:
    explicit Parallel(std::vector<Action> parts) : _parts(std::move(parts)) {}

    Player& start(Run run, Room& room) const override {
        return room.keep([players = startEach(_parts, run, room)](Seconds time) {
            for (Player* player : players)
                (*player)(time);
        });
    }
    Action reversed(Seconds) const override { return act::parallel(eachReversed(_parts)); }

private:
    std::vector<Action> _parts;
};

}  // namespace

// Takes over the blocks and leaves the other room empty, so that each block is given back once.
// The players keep their addresses, since only the pointers to the blocks change hands.
Action::Room::Room(Room&& other) noexcept
    : _blocks(std::exchange(other._blocks, nullptr)),
      _free(std::exchange(other._free, nullptr)),
      _end(std::exchange(other._end, nullptr)),
      _endings(std::exchange(other._endings, nullptr)) {}

std::span<Player*> Action::Room::places(std::size_t count) {
    auto* places = static_cast<Player**>(place(count * sizeof(Player*), alignof(Player*)));
    std::fill_n(places, count, nullptr);
    return {places, count};
}

// Ends the players while their memory still stands, and only then gives up the blocks. Blocks of
// the usual size go to the spare list for the next room; larger ones are freed. The room can be
// filled again afterwards.
void Action::Room::clear() {
    for (Ending* ending = std::exchange(_endings, nullptr); ending; ending = ending->next)
        ending->end(ending->player);
    while (_blocks) {
        Block* block = std::exchange(_blocks, _blocks->next);
        if (block->size == kBlockSize) {
            block->next = std::exchange(spareBlocks, block);
        } else {
            ::operator delete(block);
        }
    }
    // With no free space left to point at, the next `place` takes a block first.
    _free = _end = nullptr;
}

void* Action::Room::place(std::size_t size, std::size_t alignment) {
    void* at = _free;
    auto space = static_cast<std::size_t>(_end - _free);
    // `std::align` moves `at` up to the alignment and gives null when the rest of the block is too
    // small. What is left of that block then stays unused until the room is cleared.
    if (!at || !std::align(alignment, size, at, space)) {
        grow(size);
        // Needs no aligning, as the bytes behind a block's head suit any ordinary type.
        at = _free;
    }
    _free = static_cast<std::byte*>(at) + size;
    return at;
}

void Action::Room::grow(std::size_t size) {
    static_assert(sizeof(Block) % alignof(std::max_align_t) == 0,
                  "what follows a block's head is aligned for anything");
    // The head counts against the block size: with a head of 16 bytes, a request of 496 still fits
    // a usual block and one of 497 gets a block of its own, exactly as large as needed.
    const std::size_t needed = sizeof(Block) + size;
    Block* block = nullptr;
    if (needed > kBlockSize) {
        block = new (::operator new(needed)) Block{nullptr, needed};
    } else if (spareBlocks) {
        block = std::exchange(spareBlocks, spareBlocks->next);
    } else {
        block = new (::operator new(kBlockSize)) Block{nullptr, kBlockSize};
    }
    block->next = std::exchange(_blocks, block);
    _free = block->bytes();
    _end = block->end();
}

Action::Action(Seconds duration, std::shared_ptr<const Recipe> recipe)
    : _duration(std::max(duration, 0.0)), _recipe(std::move(recipe)) {}

// The way back of an action that has none: a wait of the same length, so that the other steps of a
// reversed sequence keep their times.
Action Action::Recipe::reversed(Seconds duration) const {
    logging::warn("an action with a fixed goal has no reverse");
    return act::delay(duration);
}

Action Action::eased(Easing easing) const {
    const auto start = [inner = *this, easing](Run run, Room& room) -> Player& {
        return room.keep([&player = inner.start(run, room), &easing, duration = inner.duration()](Seconds time) {
            // Bends the time and leaves the action itself alone: one second into two, an easing
            // that squares gives 2 * 0.25, so the inner player is told 0.5. At the end the easing
            // is not asked, so the goal is met whatever it gives for 1.
            player(time < duration ? duration * easing(progressOf(time, duration)) : duration);
        });
    };
    const auto reverse = [inner = *this, easing] {
        // Mirrors the easing so that the way back retraces the way out. For a squaring easing,
        // half the time covers 0.25 on the way out and 0.75 on the way back, which is the same
        // place.
        return inner.reversed().eased([easing](float t) { return 1 - easing(1 - t); });
    };
    return recipe(_duration, start, reverse);
}

namespace act {

Action moveBy(Seconds duration, Vec2 offset) {
    return travel(duration, offset, false, lineTo(offset), [=] { return moveBy(duration, -offset); });
}

Action moveTo(Seconds duration, Vec2 position) {
    return travel(duration, position, true, lineTo(position));
}

// The way back starts from the end, so the control points change places and are measured from
// there. Along x, controls 2 and 6 with an offset of 10 become -4 and -8 with -10.
Action bezierBy(Seconds duration, Vec2 control1, Vec2 control2, Vec2 offset) {
    return travel(duration, offset, false, curveTo(control1, control2, offset),
                  [=] { return bezierBy(duration, control2 - offset, control1 - offset, -offset); });
}

Action bezierTo(Seconds duration, Vec2 control1, Vec2 control2, Vec2 position) {
    return travel(duration, position, true, curveTo(control1, control2, position));
}

Action scaleTo(Seconds duration, float scale) {
    return scaleTo(duration, scale, scale);
}

Action scaleTo(Seconds duration, float scaleX, float scaleY) {
    return change(duration, &Node::scale, setScale, always(Vec2{scaleX, scaleY}));
}

// Undone by the inverse factor, 2 by 0.5, so a factor of 0 has no way back.
Action scaleBy(Seconds duration, float factor) {
    const auto target = [factor](Vec2 from) { return from * factor; };
    return change(duration, &Node::scale, setScale, target, [=] { return scaleBy(duration, 1 / factor); });
}

Action rotateBy(Seconds duration, float degrees) {
    const auto target = [degrees](float from) { return from + degrees; };
    return change(duration, &Node::rotation, &Node::setRotation, target, [=] { return rotateBy(duration, -degrees); });
}

Action rotateTo(Seconds duration, float degrees) {
    // Shifts the start by whole turns, which look the same, so that the node goes the shorter way.
    // From 350 to 10 the remainder is 20, so it turns from -10 to 10.
    const auto nearest = [degrees](const Node& node) {
        return degrees - std::remainder(degrees - node.rotation(), 360.f);
    };
    return change(duration, nearest, &Node::setRotation, always(degrees));
}

Action skewTo(Seconds duration, Vec2 degrees) {
    return change(duration, &Node::skew, &Node::setSkew, always(degrees));
}

Action fadeTo(Seconds duration, int opacity) {
    return fade(duration, opacity);
}

// Starts from the opacity that the node has, not from 0, so a node that is already opaque shows no
// change.
Action fadeIn(Seconds duration) {
    return fade(duration, 255, [=] { return fadeOut(duration); });
}

Action fadeOut(Seconds duration) {
    return fade(duration, 0, [=] { return fadeIn(duration); });
}

Action tintTo(Seconds duration, Color color) {
    return change(duration, &Node::color, &Node::setColor, always(color));
}

Action blink(Seconds duration, int times) {
    const auto prepare = [times](Node& node) {
        return [&node, times, wasVisible = node.isVisible()](float t) {
            // Each blink hides the node for its first half and shows it for the second: with 2
            // blinks, 0.3 gives 0.6, shown, and 0.6 gives 0.2, hidden. The end restores what the
            // node was before.
            node.setVisible(t < 1 ? std::fmod(t * static_cast<float>(times), 1.f) > 0.5f : wasVisible);
        };
    };
    return gradual(duration, prepare, [=] { return blink(duration, times); });
}

// Narrows the node by the cosine of the angle: from 0 to 180 it is edge-on half way and mirrored
// at the end. The x scale is taken from the y scale, so a different x scale of its own is lost.
Action flip(Seconds duration, float fromDegrees, float toDegrees) {
    const auto prepare = [=](Node& node) {
        return [=, &node](float t) {
            node.setScaleX(node.scale().y * std::cos(mix(fromDegrees, toDegrees, t) * std::numbers::pi_v<float> / 180));
        };
    };
    return gradual(duration, prepare, [=] { return flip(duration, toDegrees, fromDegrees); });
}

Action tween(Seconds duration, std::function<void(float)> apply) {
    // Players call the recipe's own function through a reference, so state that it holds carries
    // over from one run to the next.
    return gradual(duration, [apply = std::move(apply)](Node&) { return std::cref(apply); });
}

// The player does nothing; the duration alone holds back the steps that follow.
Action delay(Seconds duration) {
    const auto start = [](Run, Room& room) -> Player& { return room.keep([](Seconds) {}); };
    return recipe(duration, start, [=] { return delay(duration); });
}

Action call(std::function<void()> callback) {
    return instant([callback = std::move(callback)](Node&) { callback(); });
}

Action show() {
    return instant([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

Action removeSelf() {
    return instant(&Node::removeFromParent);
}

Action sequence(std::vector<Action> steps) {
    Seconds duration = 0;
    for (const Action& step : steps)
        duration += step.duration();
    return {duration, std::make_shared<const Sequence>(std::move(steps))};
}

// Lasts as long as its longest part: of parts of 1 and 3 seconds, the first gets a wait of 2.
// Beside an endless part the wait of that part is infinity less infinity, not a number, and
// `std::max` turns it into 0 only because 0.0 is its first argument.
Action parallel(std::vector<Action> parts) {
    Seconds duration = 0;
    for (const Action& part : parts)
        duration = std::max(duration, part.duration());
    // Padding every part to the same length ends each exactly once, and keeps the reverse in time.
    for (Action& part : parts)
        part = sequence({part, delay(std::max(0.0, duration - part.duration()))});
    return {duration, std::make_shared<const Parallel>(std::move(parts))};
}

// A negative count is taken as 0, which plays nothing and lasts no time.
Action repeat(Action action, int times) {
    times = std::max(times, 0);
    const Seconds duration = action.duration() * times;
    return {duration, std::make_shared<const Rounds>(std::move(action), static_cast<std::size_t>(times))};
}

Action forever(Action action) {
    // A round has to take some time: the loop in `Turns` goes on while rounds are over, and with
    // rounds of no duration it would not come to an end.
    if (action.duration() < kStep) action = sequence({action, delay(kStep - action.duration())});
    return {std::numeric_limits<Seconds>::infinity(),
            std::make_shared<const Rounds>(std::move(action), Rounds::kForever)};
}

}  // namespace act
}  // namespace vorpa
