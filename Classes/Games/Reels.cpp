/*
 * Turns columns of icons and lands them on given stops. A column has a fixed number of icons: one
 * that leaves at one end comes back at the other with the strip's next symbol. `build` comes
 * first, then `start`, then `arm` once the stops are known, while the caller keeps calling
 * `update`. An update first lands the reels that have come home and fixes the stops of those that
 * are due, then moves the ones still turning. These steps share each reel's `motion` and the clock
 * `_elapsedSteps`, which begins again at a landing.
 */
#include "Classes/Games/Reels.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "Engine/Base/Log.h"
#include "Engine/Director.h"

namespace vorpa {
namespace {

// Reel time is counted in step units: ten a step, and more only after the program has stalled for seconds.
constexpr int kShortestStep = 10;
constexpr int kLongestStep = 50;
constexpr int kExpectedStopTime = 2000;
/// In the fast paces every reel turns so long after the answer, whatever the machine's own stop times.
constexpr int kTogetherStopTime = 1000;

/// At speed 1, the step units in which a reel moves down by one icon.
constexpr float kUnitsPerIcon = 750;
// A step brings in at most one icon a reel, so a long step must not carry the reel further than
// that can make up for.
constexpr float kLongestStride = 80;
constexpr int kHurriedSpeed = 50;
/// A reel that is no faster lands without a bounce.
constexpr int kGentleSpeed = 10;

/// How far beyond its target a reel takes up its strip when the answer comes.
constexpr int kCellsPastTarget = 20;
constexpr int kRestingZOrder = 1;

constexpr float kBounceDepth = 40;
constexpr float kBounceRate = 1.5;

/// An icon's move up or down, eased.
Action shiftBy(Seconds time, float dy, Easing easing) {
    return act::moveBy(time, {0, dy}).eased(easing);
}

/// A landing icon's dip by `depth` and its rise.
Action dipBy(float depth) {
    return act::sequence({shiftBy(0.1, depth, ease::out(kBounceRate)), shiftBy(0.4, -depth, ease::in(kBounceRate))});
}

/// A landing icon's dip and rise. Every icon of every reel runs the same one, made once: a reel lands many at once.
const Action& bounceOf(SpinDirection direction) {
    static const Action down = dipBy(-kBounceDepth);
    static const Action up = dipBy(kBounceDepth);
    return direction == SpinDirection::Down ? down : up;
}

// The moves cancel out, -40 + 50 - 10 = 0, so the icon ends where it rested. Any change to one of
// them has to be balanced in the others.
const Action& landingInSteps() {
    static const Action landing = act::sequence({shiftBy(0.05, -kBounceDepth, ease::out(1.5)),
                                                 shiftBy(0.05, 50, ease::out(3)), shiftBy(0.02, -10, ease::out(1.5))});
    return landing;
}

const Action& lockBounce() {
    const auto swing = [](Seconds time, float dy) { return shiftBy(time, dy, ease::out(kBounceRate)); };
    // These cancel out too: -80 + 160 - 120 + 40 = 0.
    static const Action bounce = act::sequence({swing(0.1, -80), swing(0.2, 160), swing(0.3, -120), swing(0.4, 40)});
    return bounce;
}

}  // namespace

Reels::Reels(const MachineDescription& machine) : Reels(machine, machine.rules, machine.reelShape) {}

// Keeps references to `machine`, `rules` and `shape`, not copies, so all three must outlive the
// reels.
Reels::Reels(const MachineDescription& machine, const rules::MachineRules& rules, const ReelShape& shape)
    : _machine(machine),
      _rules(rules),
      _shape(shape),
      _strips(rules),
      _hiddenRows(shape.hiddenRows),
      _rows(rules.rows) {}

void Reels::showRows(int rows) {
    _rows = std::clamp(rows, 1, _rules.rows);
}

// Meant to run once, since it appends to `_reels`. Where the shape names first stops, the symbols
// are read from the strips, which must be filled by then. The positions given here become the
// homes to which landing and `sortIconNode` return the icons.
void Reels::build(Node& window, const IconMaker& makeIcon) {
    _window = &window;
    for (const SymbolArt& art : _machine.symbols) {
        if (!art.picture.empty()) _pictures.push_back(pictures().frame(art.picture));
    }

    const Vec2 origin = corner(window);
    for (int column = 0; column < columns(); ++column) {
        Reel& reel = *_reels.emplace_back(makeReel());
        for (int row = 0; row < iconRows(); ++row) {
            const Ref<BaseIcon> icon = makeIcon(firstSymbol(column, row));
            if (column < std::ssize(_shape.firstStops)) icon->stripIndex = firstStripIndex(column, row);
            icon->setAnchor(kAnchorCorner);
            icon->setPosition(origin + Vec2{pitch().x * column, pitch().y * row});
            window.addChild(icon);
            reel.icons.push_back(icon);
            reel.homes.push_back(icon->position());
        }
    }
}

// Row 0 is the lowest hidden one, so the stop itself falls on the lowest visible row: with one
// hidden row and a first stop of 10, row 0 gets cell 9 and row 1 gets cell 10.
int Reels::firstStripIndex(int column, int row) const {
    return _strips.wrap(_shape.firstStops[column] - _hiddenRows + row);
}

// Goes by the first source that covers the cell: the strip at the first stop, the symbols by row,
// the symbols by column, and last the column's own number, so that column 3 shows symbol 3.
rules::Symbol Reels::firstSymbol(int column, int row) const {
    if (column < std::ssize(_shape.firstStops)) return _strips.at(column, firstStripIndex(column, row));
    const std::vector<rules::Symbol>& byRow = _shape.firstSymbolsByRow;
    if (row < std::ssize(byRow)) return byRow[row];
    const std::vector<rules::Symbol>& first = _shape.firstSymbols;
    return column < std::ssize(first) ? first[column] : column;
}

Vec2 Reels::pitch() const {
    return Vec2{_shape.iconSize.width, _shape.iconSize.height} + _shape.gap;
}

Vec2 Reels::corner(const Node& window) const {
    // The pitch counts a gap after the last icon as well, which is taken off again: five columns
    // of 100 with a gap of 2 are 5 * 102 - 2 = 508 wide.
    const Vec2 extent = Vec2{pitch().x * columns(), pitch().y * iconRows()} - _shape.gap;
    const Vec2 corner = window.contentSize().center() - extent / 2 + _shape.offset;
    return {std::trunc(corner.x), std::trunc(corner.y)};
}

std::vector<BaseIcon*> Reels::visibleIcons() const {
    std::vector<BaseIcon*> icons;
    for (int column = 0; column < columns(); ++column) {
        for (int row = 0; row < rows(); ++row) {
            icons.push_back(&at({row, column}));
        }
    }
    return icons;
}

BaseIcon* Reels::iconAt(rules::Cell cell) const {
    if (cell.column < 0 || cell.column >= columns()) return nullptr;
    const std::vector<Ref<BaseIcon>>& icons = _reels[cell.column]->icons;
    // With one hidden row, row -1 is index 0 and the lowest visible row is index 1.
    const int index = cell.row + _hiddenRows;
    return index >= 0 && index < std::ssize(icons) ? icons[index].get() : nullptr;
}

rules::Window Reels::window() const {
    rules::Window window(rows(), columns());
    // Copies in the order of `visibleIcons`, column by column and from the bottom up, so the two
    // orders must stay the same.
    std::ranges::transform(visibleIcons(), window.symbols().begin(), &BaseIcon::value);
    return window;
}

void Reels::start() {
    for (auto& reel : _reels) {
        // Replaces the whole motion, so a direction, an `expect` or a fixed stop from before is
        // lost. Whatever is to differ in this spin has to be set after `start`.
        reel->motion = {.speed = _shape.speed, .stopTime = _shape.nextStopTime, .blurOn = _shape.blursWhileTurning};
        for (BaseIcon* icon : reel->icons) {
            icon->clean();
        }
    }
    _reels.front()->motion.stopTime = _shape.firstStopTime;
    _stopMode = StopMode::OneAfterAnother;
    _state = ReelState::Turning;
    _elapsedSteps = 0;
    // Zero tells `takeStep` that there is no earlier tick, so the pause between two spins does not
    // count as time.
    _lastTickTime = 0;
}

void Reels::respin(const rules::Stops& stops, unsigned chosen) {
    start();
    bool isFirst = true;
    for (int column = 0; column < columns(); ++column) {
        Reel::Motion& motion = _reels[column]->motion;
        // A `chosen` of 5, binary 101, turns columns 0 and 2. The rest count as stopped from the
        // outset, so a chosen reel to their right need not wait for them. This has to follow
        // `start`, which clears the mark.
        motion.stopped = (chosen >> column & 1) == 0;
        if (motion.stopped) continue;
        motion.stopTime = std::exchange(isFirst, false) ? _shape.firstStopTime : _shape.respinStopTime;
    }
    arm(stops);
}

void Reels::showBlur() {
    for (auto& reel : _reels) {
        for (BaseIcon* icon : reel->icons) {
            if (reel->motion.blurOn) icon->changeBlurIcon(icon->value);
        }
    }
}

void Reels::arm(const rules::Stops& stops) {
    for (int column = 0; column < columns(); ++column) {
        Reel& reel = *_reels[column];
        if (column < std::ssize(stops)) reel.targetIndex = _strips.wrap(stops[column]);
        // Only the numbers change here, not the pictures: the symbols that come in from now on are
        // read from this part of the strip.
        renumber(reel, reel.targetIndex + kCellsPastTarget);
        logging::trace("gameResultReelIndex[{}] : {}", column, reel.targetIndex);
    }
    _state = ReelState::Stopping;
    // With the clock back at 0, a stop time of 100 is reached after ten updates of the shortest
    // step.
    if (!_shape.timesFirstStopFromStart) _elapsedSteps = 0;
}

// Overwrites the longer time that `expect` gave. It has to follow `start`, which sets the stop
// mode and the times anew.
void Reels::stopTogether() {
    _stopMode = StopMode::ByTime;
    for (auto& reel : _reels) {
        reel->motion.stopTime = kTogetherStopTime;
    }
}

void Reels::hurry() {
    for (int column = 0; column < columns(); ++column) {
        hurryReel(column);
    }
}

// Skips the wait for the stop time and for the reel to the left. It needs the target that `arm`
// sets, and reels land only in the `Stopping` state. If the stop was fixed already, the count of
// cells starts over.
void Reels::hurryReel(int column) {
    if (_reels[column]->motion.stopped) return;
    calculateStopIndexAtCol(column);
    _reels[column]->motion.speed = kHurriedSpeed;
}

void Reels::expect(int column) {
    _reels[column]->motion.isExpected = true;
    _reels[column]->motion.stopTime = kExpectedStopTime;
}

void Reels::update() {
    const int step = _lastStep = takeStep();
    _elapsedSteps += step;
    // Landing comes before moving, so a reel that has just been put on its homes is not pushed off
    // them in the same step.
    if (_state == ReelState::Stopping) landReels();

    if (std::ranges::all_of(_reels, [](const auto& reel) { return reel->motion.stopped; })) {
        // The state is set before the call, and nothing is touched after it, so that
        // `onAllStopped` may start the next spin.
        _state = ReelState::Idle;
        if (onAllStopped) onAllStopped();
        return;
    }
    for (int column = 0; column < columns(); ++column) {
        const Reel::Motion& motion = _reels[column]->motion;
        if (motion.stopped) continue;
        motion.direction == SpinDirection::Down ? moveReelIcon(column, step) : moveReverseReelIcon(column, step);
    }
}

void Reels::sortIconNode() {
    for (auto& reel : _reels) {
        for (std::size_t row = 0; row < reel->icons.size(); ++row) {
            BaseIcon& icon = *reel->icons[row];
            // The homes are positions within the window, so an icon that an effect has taken
            // elsewhere must return to it before it is placed.
            if (icon.parent() != _window) icon.moveToParent(*_window, kRestingZOrder);
            icon.setScale(1);
            icon.setZOrder(kRestingZOrder + (icon.overhangs() ? 1 : 0));
            icon.setPosition(reel->homes[row]);
            if (icon.isPlayAnimate()) icon.stopAnimate();
        }
    }
}

void Reels::bounceReelLockIcon(BaseIcon& icon) {
    icon.changeIcon(icon.value);
    icon.run(lockBounce());
}

void Reels::calculateStopIndexAtCol(int column) {
    Reel& reel = *_reels[column];
    // The cells are counted, not looked for, so that a strip shorter than the way to the stop lands as well.
    const int iconRows = static_cast<int>(reel.icons.size());
    const bool down = reel.motion.direction == SpinDirection::Down;
    // At least a full column has to come in, because the icons now on the reel keep pictures that
    // do not match their new numbers.
    reel.motion.cellsToGo = down ? std::max(_shape.leadCells, iconRows) : iconRows;
    reel.motion.stopIndexFixed = true;
    // Take target 40, one hidden row and 5 cells to go. Downwards the icons are numbered 34 to 38,
    // and 39 to 43 come in above; upwards they are 44 to 48, and 43 down to 39 come in below.
    // Either way cell 39 ends in the hidden row and 40 in the lowest visible one.
    renumber(reel, reel.targetIndex - _hiddenRows + (down ? -reel.motion.cellsToGo : reel.motion.cellsToGo));
}

void Reels::moveReelIcon(int column, int step) {
    Reel& reel = *_reels[column];
    if (reel.icons.front()->position().y < reel.homes.front().y - _shape.recyclesBelow) {
        bringIn(column, *reel.icons.front(), *reel.icons.back(), 1);
        // Keeps `icons` in order from the bottom up, on which the homes, `at` and `hasArrived`
        // rely. It follows `bringIn`, which still needs the old top icon as the neighbour.
        std::rotate(reel.icons.begin(), reel.icons.begin() + 1, reel.icons.end());
    }
    slide(reel, -std::min(stride(reel, step), kLongestStride));
}

void Reels::moveReverseReelIcon(int column, int step) {
    Reel& reel = *_reels[column];
    if (reel.icons.back()->position().y > reel.homes.back().y) {
        bringIn(column, *reel.icons.back(), *reel.icons.front(), -1);
        std::rotate(reel.icons.begin(), reel.icons.end() - 1, reel.icons.end());
    }
    // Upwards a reel moves at half the stride, and the cap applies to that half.
    slide(reel, std::min(stride(reel, step) / 2, kLongestStride));
}

void Reels::stopReelIcon(int column) {
    Reel& reel = *_reels[column];
    const bool bounces = reel.motion.direction == SpinDirection::Down && reel.motion.speed > kGentleSpeed;
    for (std::size_t row = 0; row < reel.icons.size(); ++row) {
        BaseIcon& icon = *reel.icons[row];
        // Takes back what the last step overshot. An icon that has another parent is left alone,
        // since its position is not measured in the window.
        if (icon.parent() == _window) icon.setPosition(reel.homes[row]);
        icon.scaleDownAnimation();
        if (reel.motion.blurOn) icon.changeIcon(icon.value);
        if (!bounces) continue;
        if (_shape.landing == ReelLanding::ThreeSteps) {
            for (int landing = 0; landing < _shape.stepLandings; ++landing) {
                landInSteps(icon);
            }
            continue;
        }
        if (_shape.bouncesOnceBy > 0) {
            dipOnce(icon, reel.motion.direction);
            continue;
        }
        // Two bounces add up to a dip of half an icon.
        bounceReelIcon(icon, reel.motion.direction);
        bounceReelIcon(icon, reel.motion.direction);
    }
}

void Reels::dipOnce(BaseIcon& icon, SpinDirection direction) {
    icon.changeIcon(icon.value);
    if (!icon.isBounce()) return;
    if (!_onceDip) {
        // The depth belongs to this shape, so these actions are kept by the object and not shared
        // by all reels like those of `bounceOf`.
        _onceDip = dipBy(-_shape.bouncesOnceBy);
        _onceRise = dipBy(_shape.bouncesOnceBy);
    }
    icon.run(direction == SpinDirection::Down ? *_onceDip : *_onceRise);
}

void Reels::bounceReelIcon(BaseIcon& icon, SpinDirection direction) {
    icon.changeIcon(icon.value);
    if (!icon.isBounce()) return;
    icon.run(bounceOf(direction));
}

void Reels::landInSteps(BaseIcon& icon) {
    icon.changeIcon(icon.value);
    if (!icon.isBounce()) return;
    icon.run(landingInSteps());
}

void Reels::renumber(Reel& reel, int lowest) {
    for (BaseIcon* icon : reel.icons) {
        icon->stripIndex = _strips.wrap(lowest++);
    }
}

void Reels::bringIn(int column, BaseIcon& icon, const BaseIcon& neighbour, int rowsUp) {
    Reel::Motion& motion = _reels[column]->motion;
    icon.stripIndex = _strips.wrap(neighbour.stripIndex + rowsUp);
    const rules::Symbol symbol = _strips.at(column, icon.stripIndex);
    motion.blurOn ? icon.changeBlurIcon(symbol) : icon.changeIcon(symbol);
    // Placed from the neighbour and not from a home, so that the spacing holds however far the
    // last step went.
    icon.setPositionY(neighbour.position().y + rowsUp * pitch().y);
    if (motion.stopIndexFixed) --motion.cellsToGo;
}

int Reels::takeStep() {
    const std::int64_t now = director().now();
    const std::int64_t passed = _lastTickTime == 0 ? 0 : now - _lastTickTime;
    _lastTickTime = now;
    // The first tick of a spin has passed 0 and counts as 10; a gap of 70 counts as 50.
    return static_cast<int>(std::clamp<std::int64_t>(passed, kShortestStep, kLongestStep));
}

bool Reels::hasArrived(const Reel& reel) const {
    if (reel.motion.stopped || !reel.motion.stopIndexFixed || reel.motion.cellsToGo > 0) return false;
    // A step seldom ends exactly on the home, so being past it counts as well; `stopReelIcon` then
    // sets the icons right.
    return reel.motion.direction == SpinDirection::Down ? reel.icons.front()->position().y <= reel.homes.front().y
                                                        : reel.icons.back()->position().y >= reel.homes.back().y;
}

bool Reels::isDueToStop(int column) const {
    const Reel::Motion& motion = _reels[column]->motion;
    if (motion.stopped || motion.stopIndexFixed || _elapsedSteps < motion.stopTime) return false;
    // From left to right, a reel starts its wait when its neighbour lands, as that sets the clock
    // to 0. By time, reels with the same stop time are fixed in the same step, except those that
    // wait for the left one.
    const bool inTurn = column == 0 || _reels[column - 1]->motion.stopped;
    return inTurn || (_stopMode == StopMode::ByTime && !motion.waitsForLeftReel);
}

void Reels::landReels() {
    for (int column = 0; column < columns(); ++column) {
        if (!hasArrived(*_reels[column])) continue;
        // Marked before the callback, so that it finds the reel stopped. As the callback runs
        // before the second loop, an `expect` made in it still delays the next reel.
        _reels[column]->motion.stopped = true;
        _elapsedSteps = 0;
        stopReelIcon(column);
        if (onReelStopped) onReelStopped(column);
    }
    for (int column = 0; column < columns(); ++column) {
        if (isDueToStop(column)) calculateStopIndexAtCol(column);
    }
}

void Reels::slide(Reel& reel, float distance) {
    for (BaseIcon* icon : reel.icons) {
        icon->translate(0, distance);
    }
}

float Reels::stride(const Reel& reel, int step) const {
    // At speed 30 a step of 10 gives 300 / 750, or 0.4 of the icon's height.
    return _shape.iconSize.height * static_cast<float>(step * reel.motion.speed) / kUnitsPerIcon;
}

}  // namespace vorpa
