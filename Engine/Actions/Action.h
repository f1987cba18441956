#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Actions/Easing.h"
#include "Engine/Base/Geometry.h"
#include "Engine/Base/Time.h"

namespace vorpa {

class Node;

/// A change of a node over time. It is only a recipe: copy it freely and run it on any number of nodes.
///
///     coin->run(act::sequence({act::moveTo(0.4, purse).eased(ease::quadIn), act::fadeOut(0.2)}));
class Action {
public:
    /// One running of an action. `stopped` may turn true inside any callback, and then nothing more must happen.
    struct Run {
        Node& node;
        const bool& stopped;
    };
    /// Puts the node where it belongs at the given time since the start; the last call has the whole duration.
    using Player = std::function<void(Seconds)>;
    using Starter = std::function<Player(Run)>;

    Action(Seconds duration, Starter starter, std::function<Action()> reverser = {});

    Seconds duration() const { return _duration; }
    Player start(Run run) const { return _recipe->starter(run); }

    Action eased(Easing easing) const;
    /// The way back, for relative actions, fades in and out, delays, calls and what is composed of them.
    Action reversed() const;

private:
    struct Recipe {
        Starter starter;
        std::function<Action()> reverser;
    };

    Seconds _duration;
    /// Shared by the copies, since nothing changes it: a copy, kept by a node that runs it or by an action composed
    /// of it, costs no allocation.
    std::shared_ptr<const Recipe> _recipe;
};

namespace act {

/// Moves add up with each other and with whatever else moves the node meanwhile.
Action moveBy(Seconds duration, Vec2 offset);
Action moveTo(Seconds duration, Vec2 position);
Action bezierBy(Seconds duration, Vec2 control1, Vec2 control2, Vec2 offset);
Action bezierTo(Seconds duration, Vec2 control1, Vec2 control2, Vec2 position);
Action scaleTo(Seconds duration, float scale);
Action scaleTo(Seconds duration, float scaleX, float scaleY);
Action scaleBy(Seconds duration, float factor);
Action rotateBy(Seconds duration, float degrees);
/// Takes the shorter way round.
Action rotateTo(Seconds duration, float degrees);
Action skewTo(Seconds duration, Vec2 degrees);
Action fadeTo(Seconds duration, int opacity);
Action fadeIn(Seconds duration);
Action fadeOut(Seconds duration);
Action tintTo(Seconds duration, Color color);
Action blink(Seconds duration, int times);
/// Turns a card about its upright axis, from one angle to another, by narrowing it.
Action flip(Seconds duration, float fromDegrees, float toDegrees);
/// Calls `apply` each step with the progress, 0 to 1.
Action tween(Seconds duration, std::function<void(float)> apply);

Action delay(Seconds duration);
Action call(std::function<void()> callback);
Action show();
Action hide();
Action removeSelf();

Action sequence(std::vector<Action> steps);
Action parallel(std::vector<Action> parts);
Action repeat(Action action, int times);
Action forever(Action action);

}  // namespace act
}  // namespace vorpa
