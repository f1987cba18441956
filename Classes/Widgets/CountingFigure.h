#pragma once

#include "Engine/Base/Time.h"
#include "Rules/Chips.h"

namespace vorpa {

class Node;

/// The part of a money display that counts: at an even rate, by at least one a step, to exactly the target.
/// A new count replaces a running one.
class CountingFigure {
public:
    static constexpr Seconds kCountDuration = 0.7;

    void increaseTo(Chips target, Chips start = 0, Seconds duration = kCountDuration);
    void increase(Chips delta, Seconds duration = kCountDuration);
    void decreaseTo(Chips target, Chips start, Seconds duration);
    /// Leaves the figure at the amount it has reached.
    void stopCounting();

    bool isCounting() const;
    Chips currentValue() const { return _currentValue; }
    /// Where the running count ends; 0 when none runs.
    Chips targetValue() const { return isCounting() ? _targetValue : 0; }
    /// The largest amount that the figure shows before it rests: the larger end of a running count, or the amount.
    Chips reach() const { return isCounting() ? _reach : _currentValue; }

protected:
    enum class CountMoment { Start, Step };

    /// `display` is the node whose timer drives the count.
    explicit CountingFigure(Node& display) : _display(display) {}
    ~CountingFigure() = default;

    /// Shows `_currentValue`.
    virtual void showCount(CountMoment moment) = 0;

    Chips _currentValue = 0;

private:
    void startCount(int direction, Chips target, Chips start, Seconds duration);
    void countOneStep();

    Node& _display;
    int _direction = 0;
    Chips _targetValue = 0;
    Chips _reach = 0;
    Chips _stride = 0;
};

}  // namespace vorpa
