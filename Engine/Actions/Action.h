#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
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
    class Player {
    public:
        virtual void operator()(Seconds time) = 0;

    protected:
        ~Player() = default;
    };
    class Room;
    /// What an action does, shared by its copies: a copy, kept by a node that runs it or by an action composed of it,
    /// costs no allocation.
    class Recipe {
    public:
        virtual ~Recipe() = default;
        /// The players that it makes live in `room`, and may use the recipe for as long as they live.
        virtual Player& start(Run run, Room& room) const = 0;
        virtual Action reversed(Seconds duration) const;
    };

    Action(Seconds duration, std::shared_ptr<const Recipe> recipe);

    Seconds duration() const { return _duration; }
    Player& start(Run run, Room& room) const { return _recipe->start(run, room); }

    Action eased(Easing easing) const;
    /// The way back, for relative actions, fades in and out, delays, calls and what is composed of them.
    Action reversed() const { return _recipe->reversed(_duration); }

private:
    Seconds _duration;
    std::shared_ptr<const Recipe> _recipe;
};

/// Where the players of one running of an action live, until it is cleared. Its memory comes in blocks that a
/// cleared room gives back for the next, so that once a few actions have run, starting and ending one allocates and
/// frees nothing.
class Action::Room {
public:
    Room() = default;
    Room(Room&& other) noexcept;
    Room& operator=(Room&&) = delete;
    ~Room() { clear(); }

    /// A player that calls `play` with the time.
    template <class Play>
    Player& keep(Play play);
    /// Places for `count` players, empty.
    std::span<Player*> places(std::size_t count);
    /// Ends every player kept here.
    void clear();

private:
    struct Block;
    /// A player that must be destroyed; most need not.
    struct Ending {
        void (*end)(void*);
        void* player;
        Ending* next;
    };

    void* place(std::size_t size, std::size_t alignment);
    void grow(std::size_t size);

    /// Blocks of rooms cleared, for the next to take. Actions run on the main thread alone.
    static Block* spareBlocks;

    Block* _blocks = nullptr;
    std::byte* _free = nullptr;
    std::byte* _end = nullptr;
    Ending* _endings = nullptr;
};

template <class Play>
Action::Player& Action::Room::keep(Play play) {
    class Kept final : public Player {
    public:
        explicit Kept(Play&& play) : _play(std::move(play)) {}
        void operator()(Seconds time) override { _play(time); }

    private:
        Play _play;
    };
    static_assert(alignof(Kept) <= alignof(std::max_align_t));
    auto* kept = new (place(sizeof(Kept), alignof(Kept))) Kept(std::move(play));
    if constexpr (!std::is_trivially_destructible_v<Kept>) {
        const auto end = [](void* player) { static_cast<Kept*>(player)->~Kept(); };
        _endings = new (place(sizeof(Ending), alignof(Ending))) Ending{end, kept, _endings};
    }
    return *kept;
}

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
