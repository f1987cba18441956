/*
 * Turns a column of panels that stands for a longer strip of cells, and stops it on the cell that
 * the server names. `spin` sets up a timer that calls `update`, where `move` shifts the panels and
 * `recycle` sends the lowest back to the top with the next cell. The wheel turns freely until
 * `take` or `arm` sets the target; after the least time, `headForCell` renumbers the strip so that
 * the target comes in soon, with shakes on the way if asked for. `_panels` is kept in order from
 * the lowest up, while `_rests` stays fixed by place.
 */
#include "Classes/Widgets/TieredWheel.h"

#include <algorithm>

#include "Classes/Core/ServerValue.h"
#include "Classes/Core/Text.h"
#include "Engine/Director.h"

namespace vorpa {
namespace {

constexpr Color kNoHitColor{60, 60, 60};

// As the reels count time: ten units an ordinary frame, never more than fifty after a stall.
constexpr int kShortestStep = 10;
constexpr int kLongestStep = 50;
// `recycle` lifts one panel a step, so a stride longer than the spacing would outrun it.
constexpr float kLongestStride = 80;

/// Each shake of the panels, and the pause after it.
constexpr float kShakes[]{-5, 10, -8, 6, -4, 2};
constexpr Seconds kShakeTime = 0.05;
constexpr Seconds kAfterShake = 0.5;
/// The count of shakes starts this far below the cell that the wheel rests on.
constexpr int kShakeReach = 5;

constexpr std::string_view kStartTimer = "startWheel";
constexpr std::string_view kStepTimer = "updateWheel";

}  // namespace

// A panel.

void WheelPanel::init() {
    if (_table.size.width > 0) setContentSize(_table.size);
    _hitNode = addChild(create<Node>());
    _amountLabel = addChild(BaseBMLabel::createWithOptions("0", _table.font(0), false));
    _amountLabel->setAnchor(kAnchorCenter);
    _amountLabel->setPosition(_table.amountAt);
    _amountLabel->setVisible(false);
    changeWheelIcon(_code, 0);
}

void WheelPanel::setTier(int tier, Chips bet) {
    _tier = tier;
    _amountLabel->setOptions("0", _table.font(tier), false);
    changeWheelIcon(_code, bet);
}

const std::string& WheelPanelTable::pictureOf(int tier, int code) const {
    const auto [entry, isNew] = pictures.try_emplace({tier, code});
    // Worked out at the first request for the pair and then kept, even when it is empty.
    if (isNew) entry->second = picture(tier, code);
    return entry->second;
}

void WheelPanel::changeWheelIcon(int code, Chips bet) {
    _code = code;
    const std::optional<Chips> amount = _table.amount(_tier, code, bet);
    _amountLabel->setVisible(amount.has_value());
    if (amount) _amountLabel->setText(moneyString(*amount, false, true, true));
    const std::string& picture = _table.pictureOf(_tier, code);
    if (!picture.empty()) setImage(picture);
    // Comes after the picture, so that the table's size has the last word.
    if (_table.size.width > 0) setContentSize(_table.size);
}

void WheelPanel::setDefaultColor() {
    setOpacity(255);
    _hitNode->setVisible(false);
    setColor(kWhite);
}

void WheelPanel::setNoHitColor() {
    _hitNode->setVisible(false);
    setOpacity(255);
    setColor(kNoHitColor);
}

void WheelPanel::setHitColor() {
    _hitNode->setVisible(true);
    setColor(kWhite);
}

// The wheel.

TieredWheel::TieredWheel(Node& holder, const Layout& layout, const PanelMaker& makePanel)
    : _holder(holder),
      _table(makePanel(0)->table()),
      _spacing(layout.spacing),
      _cells(_table.tiers.size()),
      _cellCount(layout.cellCount) {
    for (int place = 0; place < kPanels; ++place) {
        const Ref<WheelPanel> panel = makePanel(layout.codes[place]);
        panel->setAnchor(layout.anchor);
        panel->setPosition(layout.lowest + Vec2{0, layout.spacing * static_cast<float>(place)});
        panel->stripIndex = place;
        holder.addChild(panel);
        _panels.push_back(panel);
        _rests.push_back(panel->position());
    }
}

int TieredWheel::clampTier(int tier) const {
    return std::clamp(tier, 0, tierCount() - 1);
}

int TieredWheel::wrap(int index) const {
    // In C++ the remainder keeps the sign, hence the second round: with 12 cells, -3 stays -3, and
    // adding 12 gives 9. `_cellCount` must not be 0.
    return ((index % _cellCount) + _cellCount) % _cellCount;
}

void TieredWheel::loadCells(const ServerValue& tiers) {
    for (int tier = 0; tier < tierCount(); ++tier) {
        std::vector<int> cells = tiers[tier].toInts();
        // A short list is filled up with code 0 and a long one cut, so that an index from `wrap`
        // fits the row.
        cells.resize(_cellCount, 0);
        for (const int code : cells)
            panel(0).table().pictureOf(tier, code);
        _cells[tier] = std::move(cells);
    }
}

int TieredWheel::cellAt(int tier, int index) const {
    const std::vector<int>& cells = _cells.at(clampTier(tier));
    return cells.empty() ? 0 : cells[wrap(index)];
}

void TieredWheel::showTier(int tier, Chips bet, std::optional<std::array<int, kPanels>> codes) {
    _tier = clampTier(tier);
    _bet = bet;
    _isArmed = false;
    for (int place = 0; place < kPanels; ++place) {
        WheelPanel& shown = panel(place);
        // This draws the code with the old tier; `setTier` then draws it again with the new one.
        if (codes) shown.changeWheelIcon((*codes)[place], bet);
        shown.setTier(_tier, bet);
        shown.setDefaultColor();
    }
}

void TieredWheel::spin(int tier, Chips bet, WheelMotion motion) {
    _tier = clampTier(tier);
    _bet = bet;
    _motion = std::move(motion);
    _elapsed = 0;
    _lastTick = 0;
    // With 2 shakes the count starts at 3, and the wheel shakes when the top panel is 3 and then 4
    // cells above `_lowest`. With none it starts at 5, which `isDueToShake` takes as done.
    _shakesDone = kShakeReach - std::clamp(_motion.shakes, 0, kShakeReach);
    _isTurning = true;
    _isArmed = false;
    _isHeading = false;
    _isShaking = false;
    for (const Ref<WheelPanel>& shown : _panels) {
        shown->setDefaultColor();
    }
    _holder.cancelTimer(kStepTimer);
    _holder.after(kStartTimer, _motion.startsAfter, [this] { _holder.everyStep(kStepTimer, [this] { update(); }); });
}

bool TieredWheel::isTurning(const Node& holder) {
    // Still false during the delay before the start, when `_isTurning` is set but the step timer
    // is not running yet.
    return holder.hasTimer(kStepTimer);
}

const WheelAnswer& TieredWheel::take(const ServerValue& response) {
    _answer = {.win = response["win_money"].toChips(),
               .jackpot = response["jackpot_money"].toChips(),
               .next = response["enter_bonus"].toInt(),
               .spinsLeft = response["left_bonus_spin"].toInt()};
    arm(response["wheel_index"].toInt());
    return _answer;
}

void TieredWheel::arm(int index) {
    _target = wrap(index);
    _lowest = wrap(_target - kMiddle);
    // From here the least time is counted from the answer, not from the start of the spin.
    _elapsed = 0;
    _isArmed = true;
}

void TieredWheel::hurry(float speed) {
    if (!_isArmed) return;
    headForCell();
    _motion.speed = speed;
    // Left in place, `speedAt` would overwrite the new speed at the next `move`.
    _motion.speedAt = {};
}

void TieredWheel::update() {
    if (!_isTurning) return;
    const int step = takeStep();
    if (_isShaking) return;
    _elapsed += step;
    if (_isArmed) {
        // Asked before `hasArrived`, because the last shake falls on the resting cell itself and
        // would otherwise be skipped.
        if (isDueToShake()) return shake();
        if (hasArrived()) return comeToRest();
        if (!_isHeading && _elapsed >= _motion.leastTime) headForCell();
    }
    move(step);
}

int TieredWheel::takeStep() {
    const std::int64_t now = director().now();
    const std::int64_t passed = _lastTick == 0 ? 0 : now - _lastTick;
    _lastTick = now;
    // The first step has passed 0 and is raised to 10; a gap of 300 counts as 50.
    return static_cast<int>(std::clamp<std::int64_t>(passed, kShortestStep, kLongestStep));
}

/// The panels are numbered from five cells below the lowest's resting one, so that it comes in after five recycles.
void TieredWheel::headForCell() {
    // With 12 cells and `_lowest` at 3, the panels become 10, 11, 0, 1, 2, and five recycles later
    // 3 to 7. The pictures on show stay as they are until their panel is recycled.
    int index = wrap(_lowest - kPanels);
    for (const Ref<WheelPanel>& shown : _panels) {
        shown->stripIndex = index;
        index = wrap(index + 1);
    }
    _isHeading = true;
}

bool TieredWheel::hasArrived() const {
    // A step may carry the panel past its resting place, hence the `<=`; `comeToRest` then sets it
    // exactly.
    return _isHeading && panel(0).stripIndex == _lowest && panel(0).position().y <= _rests[0].y;
}

bool TieredWheel::isDueToShake() const {
    if (!_isHeading || _shakesDone >= kShakeReach) return false;
    return panel(kPanels - 1).stripIndex == wrap(_lowest + _shakesDone) && middle().position().y <= _rests[kMiddle].y;
}

void TieredWheel::shake() {
    ++_shakesDone;
    _isShaking = true;
    for (int place = 0; place < kPanels; ++place) {
        panel(place).setPositionY(_rests[place].y);
    }
    std::vector<Action> steps;
    for (const float dy : kShakes) {
        steps.push_back(act::moveBy(kShakeTime, {0, dy}));
    }
    // The offsets add up to 1, so the holder has to be brought back. Its position is read here,
    // before the first move runs.
    steps.push_back(act::moveTo(kShakeTime, _holder.position()));
    steps.push_back(act::delay(kAfterShake));
    steps.push_back(act::call([this] {
        _isShaking = false;
        _lastTick = director().now();
    }));
    _holder.run(act::sequence(std::move(steps)));
    if (_motion.onShake) _motion.onShake();
}

void TieredWheel::comeToRest() {
    // The flag and the timer are settled before `onRested`, so that a spin begun in that callback
    // is not undone here.
    _isTurning = false;
    _holder.cancelTimer(kStepTimer);
    for (int place = 0; place < kPanels; ++place) {
        if (panel(place).parent() == &_holder) panel(place).setPosition(_rests[place]);
    }
    if (onRested) onRested();
}

void TieredWheel::move(int step) {
    if (panel(0).position().y < _rests[0].y) recycle();
    if (_motion.speedAt) _motion.speed = _motion.speedAt(_elapsed, _motion.speed);
    const float stride = _motion.velocity * static_cast<float>(step) * _motion.speed;
    // Limited in both directions: a velocity of -1, a step of 50 and a speed of 2 give -100, which
    // becomes -80.
    const float delta = std::max(-kLongestStride, std::min(kLongestStride, stride));
    for (const Ref<WheelPanel>& shown : _panels) {
        shown->translate(0, delta);
    }
}

void TieredWheel::recycle() {
    std::rotate(_panels.begin(), _panels.begin() + 1, _panels.end());
    WheelPanel& below = panel(kPanels - 2);
    WheelPanel& top = panel(kPanels - 1);
    top.stripIndex = wrap(below.stripIndex + 1);
    top.changeWheelIcon(cellAt(_tier, top.stripIndex), _bet);
    // Measured from the panel below and not from a resting place, so that an overshoot does not
    // open a gap.
    top.setPositionY(below.position().y + _spacing);
}

}  // namespace vorpa
