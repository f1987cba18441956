#include "Classes/Widgets/CountingFigure.h"

#include <algorithm>
#include <limits>

#include "Engine/Scene/Node.h"

namespace vorpa {
namespace {

constexpr std::string_view kCountTimer = "count";

/// Holds the sum or the difference of any two amounts, however absurd the server makes them.
using WideChips = __int128;

Chips narrowed(WideChips amount) {
    using Limits = std::numeric_limits<Chips>;
    return static_cast<Chips>(std::clamp<WideChips>(amount, Limits::min(), Limits::max()));
}

}  // namespace

void CountingFigure::increaseTo(Chips target, Chips start, Seconds duration) {
    startCount(+1, target, start, duration);
}

void CountingFigure::increase(Chips delta, Seconds duration) {
    increaseTo(narrowed(WideChips{_currentValue} + delta), _currentValue, duration);
}

void CountingFigure::decreaseTo(Chips target, Chips start, Seconds duration) {
    startCount(-1, target, start, duration);
}

void CountingFigure::stopCounting() {
    _display.cancelTimer(kCountTimer);
}

bool CountingFigure::isCounting() const {
    return _display.hasTimer(kCountTimer);
}

void CountingFigure::startCount(int direction, Chips target, Chips start, Seconds duration) {
    const auto distance = static_cast<double>((WideChips{target} - start) * direction);
    const double steps = std::max(duration * kStepsPerSecond, 1.0);
    _stride = std::max<Chips>(narrowed(static_cast<WideChips>(distance / steps)), 1);
    _direction = direction;
    _targetValue = target;
    _reach = std::max(start, target);
    _currentValue = start;
    _display.everyStep(kCountTimer, [this] { countOneStep(); });
    // A win counted up from nothing shows its first step at once, so that no frame of it reads 0.
    const bool fromNothing = direction > 0 && start == 0 && target > 0;
    fromNothing ? countOneStep() : showCount(CountMoment::Start);
}

void CountingFigure::countOneStep() {
    if ((WideChips{_targetValue} - _currentValue) * _direction <= _stride) {
        _currentValue = _targetValue;
        stopCounting();
    } else {
        _currentValue += _stride * _direction;
    }
    showCount(CountMoment::Step);
}

}  // namespace vorpa
