#pragma once

#include <functional>
#include <vector>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// One leg of a wheel's spin: a turn over a time, with its easing. `first` is called as the leg begins.
struct WheelLeg {
    Seconds time = 0;
    float degrees = 0;
    Easing easing = {};
    std::function<void()> first = {};
};

/// The way a wheel goes to its segment. The legs of the run-up and of the settle turn as they say; the landing leg
/// turns whatever is left of the whole turns and the way on to the segment, so its `degrees` are not read.
struct WheelSpin {
    int wholeTurns = 0;
    Seconds lead = 0;  ///< a wait before the first leg
    std::vector<WheelLeg> runUp;
    WheelLeg landing;
    std::vector<WheelLeg> settle;
};

/// A disc of equal segments that spins and comes to rest with the segment that it is told under its pointer.
///
/// Angles are the engine's, positive clockwise, and the wheel always turns clockwise. At rotation 0 segment 0 is under
/// the pointer and segment i is painted i steps counter-clockwise from it, so the wheel rests on segment i once it has
/// turned i steps; its face reads 0, n - 1, n - 2, ... 1 clockwise from the pointer.
///
///     wheel.spinTo(index, {.wholeTurns = 10, .runUp = {{3, 1440, ease::quartIn}}, .landing = {6, 0, ease::quintOut}});
class Wheel {
public:
    Wheel() = default;
    Wheel(Ref<Node> disc, int segments);

    int segmentCount() const { return _segments; }
    float stepDegrees() const { return 360.f / static_cast<float>(_segments); }
    /// Any index counted round the wheel into 0 to segmentCount() - 1.
    int wrap(int index) const;
    /// The rotation from 0 up to 360 at which the segment is under the pointer.
    float restAngle(int index) const;
    /// The turn from rotation `from` through `wholeTurns` whole turns and on to rest on the segment.
    float turnTo(float from, int index, int wholeTurns) const;

    /// Spins from where the disc is to rest on the segment, index wrapped, and then calls `rested`. It gives the time
    /// that this takes; a new spin or `restOn` cuts a spin short, and then `rested` is not called.
    Seconds spinTo(int index, const WheelSpin& spin, std::function<void()> rested = {});
    /// Sets the disc at rest on the segment at once.
    void restOn(int index);
    bool isSpinning() const;
    /// Whether `node` is the disc of a wheel on its way, whichever wheel turns it.
    static bool isTurning(const Node& node);
    /// The segment that the wheel rests on or is on its way to.
    int index() const { return _index; }
    Node* disc() const { return _disc.get(); }

private:
    Ref<Node> _disc;
    int _segments = 1;
    int _index = 0;
};

}  // namespace vorpa
