#include "Engine/Actions/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "Engine/Base/Log.h"
#include "Engine/Scene/Node.h"

namespace vorpa {
namespace {

using Player = Action::Player;
using Run = Action::Run;
using Reverser = std::function<Action()>;

float progressOf(Seconds time, Seconds duration) {
    return duration > 0 ? static_cast<float>(time / duration) : 1.f;
}

/// An action whose `prepare` looks at the node when its time comes and gives the function of its progress. Starting it
/// only makes room, so that a sequence may start its steps long before they play.
template <class Prepare>
Action gradual(Seconds duration, Prepare prepare, Reverser reverser = {}) {
    const auto starter = [duration, prepare](Run run) -> Player {
        using Apply = decltype(prepare(run.node));
        return [duration, prepare, &node = run.node, apply = std::optional<Apply>{}](Seconds time) mutable {
            if (!apply) apply.emplace(prepare(node));
            (*apply)(progressOf(time, duration));
        };
    };
    return {duration, starter, std::move(reverser)};
}

/// Takes a property from the value it has at the start to `target` of that value.
template <class Get, class Set, class Target>
Action change(Seconds duration, Get get, Set set, Target target, Reverser reverser = {}) {
    const auto prepare = [=](Node& node) {
        const auto from = std::invoke(get, node);
        return [&node, set, from, to = target(from)](float t) { std::invoke(set, node, mix(from, to, t)); };
    };
    return gradual(duration, prepare, std::move(reverser));
}

template <class Value>
auto always(Value value) {
    return [value](Value) { return value; };
}

Action instant(std::function<void(Node&)> effect) {
    const auto starter = [effect](Run run) -> Player { return [effect, run](Seconds) { effect(run.node); }; };
    return {0, starter, [effect] { return instant(effect); }};
}

/// Moves a node from wherever it is by the growth of an offset, so that several moves add up.
class Mover {
public:
    explicit Mover(Node& node) : _node(node) {}

    void reach(double x, double y) {
        _node.translate(x - _x, y - _y);
        _x = x;
        _y = y;
    }
    /// On a grid, so that the sums are exact and the way back ends where the way out began.
    void pass(Vec2 offset) { reach(onGrid(offset.x), onGrid(offset.y)); }

private:
    static double onGrid(double value) { return std::round(value * 0x1p16) * 0x1p-16; }

    Node& _node;
    double _x = 0;
    double _y = 0;
};

/// Moves along `path(start, progress)` to `end`; both are relative to the start unless `absolute`.
template <class Path>
Action travel(Seconds duration, Vec2 end, bool absolute, Path path, Reverser reverser = {}) {
    const auto prepare = [=](Node& node) {
        return [=, origin = absolute ? node.position() : Vec2{}, mover = Mover{node}](float t) mutable {
            if (t == 1) return mover.reach(double{end.x} - origin.x, double{end.y} - origin.y);
            mover.pass(path(origin, t) - origin);
        };
    };
    return gradual(duration, prepare, std::move(reverser));
}

auto lineTo(Vec2 end) {
    return [end](Vec2 start, float t) { return mix(start, end, t); };
}

auto curveTo(Vec2 control1, Vec2 control2, Vec2 end) {
    return [=](Vec2 start, float t) {
        const Vec2 middle = mix(control1, control2, t);
        return mix(mix(mix(start, control1, t), middle, t), mix(middle, mix(control2, end, t), t), t);
    };
}

void setScale(Node& node, Vec2 scale) {
    node.setScale(scale);
}

Action fade(Seconds duration, int opacity, Reverser reverser) {
    const auto get = [](const Node& node) { return static_cast<float>(node.opacity()); };
    const auto set = [](Node& node, float value) { node.setOpacity(static_cast<int>(std::lround(value))); };
    return change(duration, get, set, always(static_cast<float>(opacity)), std::move(reverser));
}

std::vector<Action> eachReversed(const std::vector<Action>& actions) {
    std::vector<Action> result;
    for (auto action = actions.rbegin(); action != actions.rend(); ++action)
        result.push_back(action->reversed());
    return result;
}

/// When the actions played in turn are started: all at once, so that one giving way to the next allocates nothing, or
/// each as its turn comes, for a repeat, which may run any number of times or forever.
enum class Starting { AllAtOnce, InTurn };

/// Plays `count` actions one after another, each to its very end even when a step jumps over it.
template <class ActionAt>
Action inTurn(Seconds duration, std::size_t count, ActionAt actionAt, Reverser reverser, Starting starting) {
    const auto starter = [count, actionAt, starting](Run run) -> Player {
        std::vector<Player> started;
        if (starting == Starting::AllAtOnce) started.reserve(count);
        for (std::size_t index = 0; starting == Starting::AllAtOnce && index < count; ++index)
            started.push_back(actionAt(index).start(run));
        return [=, started = std::move(started), index = std::size_t{0}, begun = Seconds{0},
                current = Player{}](Seconds time) mutable {
            for (; index < count && !run.stopped; ++index) {
                const Action& action = actionAt(index);
                Player& player = started.empty() ? current : started[index];
                if (!player) player = action.start(run);
                if (!hasCome(begun + action.duration(), time)) return player(std::max(0.0, time - begun));
                std::exchange(player, {})(action.duration());
                begun += action.duration();
            }
        };
    };
    return {duration, starter, std::move(reverser)};
}

auto everyTime(Action action) {
    return [action = std::move(action)](std::size_t) -> const Action& { return action; };
}

}  // namespace

Action::Action(Seconds duration, Starter starter, std::function<Action()> reverser)
    : _duration(std::max(duration, 0.0)),
      _recipe(std::make_shared<const Recipe>(Recipe{std::move(starter), std::move(reverser)})) {}

Action Action::eased(Easing easing) const {
    const auto starter = [inner = *this, easing](Run run) -> Player {
        return [player = inner.start(run), easing, duration = inner.duration()](Seconds time) {
            player(time < duration ? duration * easing(progressOf(time, duration)) : duration);
        };
    };
    const auto reverser = [inner = *this, easing] {
        return inner.reversed().eased([easing](float t) { return 1 - easing(1 - t); });
    };
    return {_duration, starter, reverser};
}

Action Action::reversed() const {
    if (_recipe->reverser) return _recipe->reverser();
    logging::warn("an action with a fixed goal has no reverse");
    return act::delay(_duration);
}

namespace act {

Action moveBy(Seconds duration, Vec2 offset) {
    return travel(duration, offset, false, lineTo(offset), [=] { return moveBy(duration, -offset); });
}

Action moveTo(Seconds duration, Vec2 position) {
    return travel(duration, position, true, lineTo(position));
}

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

Action scaleBy(Seconds duration, float factor) {
    const auto target = [factor](Vec2 from) { return from * factor; };
    return change(duration, &Node::scale, setScale, target, [=] { return scaleBy(duration, 1 / factor); });
}

Action rotateBy(Seconds duration, float degrees) {
    const auto target = [degrees](float from) { return from + degrees; };
    return change(duration, &Node::rotation, &Node::setRotation, target, [=] { return rotateBy(duration, -degrees); });
}

Action rotateTo(Seconds duration, float degrees) {
    const auto nearest = [degrees](const Node& node) {
        return degrees - std::remainder(degrees - node.rotation(), 360.f);
    };
    return change(duration, nearest, &Node::setRotation, always(degrees));
}

Action skewTo(Seconds duration, Vec2 degrees) {
    return change(duration, &Node::skew, &Node::setSkew, always(degrees));
}

Action fadeTo(Seconds duration, int opacity) {
    return fade(duration, opacity, {});
}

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
            node.setVisible(t < 1 ? std::fmod(t * static_cast<float>(times), 1.f) > 0.5f : wasVisible);
        };
    };
    return gradual(duration, prepare, [=] { return blink(duration, times); });
}

Action flip(Seconds duration, float fromDegrees, float toDegrees) {
    const auto prepare = [=](Node& node) {
        return [=, &node](float t) {
            node.setScaleX(node.scale().y * std::cos(mix(fromDegrees, toDegrees, t) * std::numbers::pi_v<float> / 180));
        };
    };
    return gradual(duration, prepare, [=] { return flip(duration, toDegrees, fromDegrees); });
}

Action tween(Seconds duration, std::function<void(float)> apply) {
    return gradual(duration, [apply = std::move(apply)](Node&) { return apply; });
}

Action delay(Seconds duration) {
    return {duration, [](Run) -> Player { return [](Seconds) {}; }, [=] { return delay(duration); }};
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
    const auto shared = std::make_shared<const std::vector<Action>>(std::move(steps));
    const auto stepAt = [shared](std::size_t index) -> const Action& { return (*shared)[index]; };
    const auto reverser = [shared] { return sequence(eachReversed(*shared)); };
    return inTurn(duration, shared->size(), stepAt, reverser, Starting::AllAtOnce);
}

Action parallel(std::vector<Action> parts) {
    Seconds duration = 0;
    for (const Action& part : parts)
        duration = std::max(duration, part.duration());
    // Padding every part to the same length ends each exactly once, and keeps the reverse in time.
    for (Action& part : parts)
        part = sequence({part, delay(std::max(0.0, duration - part.duration()))});

    const auto starter = [parts](Run run) -> Player {
        std::vector<Player> players;
        players.reserve(parts.size());
        for (const Action& part : parts)
            players.push_back(part.start(run));
        return [players = std::move(players)](Seconds time) {
            for (const Player& player : players)
                player(time);
        };
    };
    return {duration, starter, [parts] { return parallel(eachReversed(parts)); }};
}

Action repeat(Action action, int times) {
    times = std::max(times, 0);
    return inTurn(
        action.duration() * times, static_cast<std::size_t>(times), everyTime(action),
        [=] { return repeat(action.reversed(), times); }, Starting::InTurn);
}

Action forever(Action action) {
    if (action.duration() < kStep) action = sequence({action, delay(kStep - action.duration())});
    return inTurn(
        std::numeric_limits<Seconds>::infinity(), std::numeric_limits<std::size_t>::max(), everyTime(action),
        [=] { return forever(action.reversed()); }, Starting::InTurn);
}

}  // namespace act
}  // namespace vorpa
