/*
 * Moves a content node by touch, by inertia or by a timed animation. A touch starts a timer that
 * measures the finger's speed, moves drag the content, and lifting the finger hands the same timer
 * to the glide, which slows down, springs back from the ends and finally settles through
 * setOffset. Every change of offset goes through moveContent, which informs the subclass and the
 * handler.
 */
#include "Engine/Nodes/ScrollView.h"

#include <algorithm>

namespace vorpa {

namespace {

constexpr std::string_view kMotionTimer = "scrollMotion";
constexpr int kAnimationTag = 0x5c01;
/// A finger that stays this near to where it landed is tapping.
constexpr float kDragThreshold = 6;
/// How much of the finger's way the content follows beyond its ends.
constexpr float kPullShare = 0.4f;

// By the step.
constexpr float kSpeedSmoothing = 0.5f;
constexpr float kFriction = 0.95f;
constexpr float kFrictionBeyondEnds = 0.55f;
constexpr float kSpring = 0.2f;
constexpr float kRestingSpeed = 0.25f;
constexpr float kTopSpeed = 90;

}  // namespace

ScrollView::ScrollView() {
    setContent(create<Node>());
}

void ScrollView::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    // Switching touches off in the middle of one counts as lifting the finger, so content pulled
    // past an end still springs back.
    if (!enabled) onTouchEnded({});
}

void ScrollView::setContent(Node* content) {
    if (!content || content == _content) return;
    if (_content) _content->removeFromParent();
    _content = content;
    content->setAnchor(kAnchorCorner);
    addChild(content);
}

Vec2 ScrollView::minOffset() const {
    // A view 300 wide on content 1000 wide gives -700; content smaller than the view gives 0 and
    // cannot scroll.
    const Size inner = _content->bounds().size;
    return {std::min(0.f, contentSize().width - inner.width), std::min(0.f, contentSize().height - inner.height)};
}

void ScrollView::setOffset(Vec2 offset) {
    stopMotion();
    moveContent(offset);
}

void ScrollView::setOffset(Vec2 target, Seconds duration) {
    stopMotion();
    const auto move = guarded([this, from = offset(), to = _bounce ? target : withinEnds(target)](float progress) {
        moveContent(mix(from, to, progress));
    });
    _content->run(act::tween(duration, move).eased(ease::sineOut), kAnimationTag);
}

bool ScrollView::isScrolling() const {
    // While the finger is down the timer merely measures, so it counts as scrolling only after the
    // release.
    return _dragging || (!_held && hasTimer(kMotionTimer)) || _content->isRunningAction(kAnimationTag);
}

void ScrollView::onEnter() {
    _held = _dragging = false;
    listenToTouches(TouchMode::PassOn);
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!_touchEnabled || !passesTouchToChildren(touch.location)) return false;
    stopMotion();
    _held = true;
    everyStep(kMotionTimer, [this] { measureSpeed(); });
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    if (!_held || (!_dragging && (touch.location - touch.start).length() < kDragThreshold)) return;
    // The first move past the threshold is taken from where the touch began, so the content
    // catches up with the finger.
    const Vec2 from = std::exchange(_dragging, true) ? touch.previous : touch.start;
    const Vec2 way = alongAxis(toLocal(touch.location) - toLocal(from));
    _draggedThisStep += way;

    // The present overshoot is first converted back to the finger's full way, then the new sum is
    // damped once. With the content 20 past its end, the finger went 20 / 0.4 = 50; 10 more make
    // 60, and the content moves to 24.
    const Vec2 pulled = offset() + overshoot(offset()) * (1 / kPullShare - 1) + way;
    moveContent(pulled - overshoot(pulled) * (1 - kPullShare));
}

void ScrollView::onTouchEnded(const Touch&) {
    if (!std::exchange(_held, false)) return;
    _dragging = false;
    // Without this test, lifting the finger before it has moved in this step would mix in a zero
    // and halve the speed.
    if (_draggedThisStep != Vec2{}) measureSpeed();
    if (_speed.length() > kTopSpeed) _speed = _speed * (kTopSpeed / _speed.length());
    everyStep(kMotionTimer, [this] { glide(); });
}

Vec2 ScrollView::withinEnds(Vec2 offset) const {
    const Vec2 least = minOffset();
    return {std::clamp(offset.x, least.x, 0.f), std::clamp(offset.y, least.y, 0.f)};
}

Vec2 ScrollView::alongAxis(Vec2 offset) const {
    return _direction == Direction::Horizontal ? Vec2{offset.x, 0} : Vec2{0, offset.y};
}

void ScrollView::moveContent(Vec2 to) {
    // Without bounce the overshoot is cut off, though only along the scrolling axis.
    if (!_bounce) to -= overshoot(to);
    if (to == offset()) return;
    _content->setPosition(to);
    // The subclass goes first, so the handler finds its cells already up to date.
    onScrolled();
    if (_scrollHandler) _scrollHandler();
}

void ScrollView::stopMotion() {
    // Clearing the hold means that setting an offset during a touch ends the drag: further moves
    // are ignored until a new touch begins.
    _held = _dragging = false;
    _speed = _draggedThisStep = {};
    cancelTimer(kMotionTimer);
    _content->stopAction(kAnimationTag);
}

void ScrollView::measureSpeed() {
    // Each step closes half the gap to the latest way: a steady 10 reads as 5, 7.5, 8.75. A finger
    // that rests before lifting thus loses its speed.
    _speed = mix(_speed, std::exchange(_draggedThisStep, {}), kSpeedSmoothing);
}

void ScrollView::glide() {
    const Vec2 beyond = overshoot(offset());
    _speed = _speed * (beyond == Vec2{} ? kFriction : kFrictionBeyondEnds);
    // The spring acts on the way and not on the stored speed: 30 beyond an end with no speed left
    // moves back by 6.
    const Vec2 way = _speed - beyond * kSpring;
    const bool stoppedByEnd = !_bounce && overshoot(offset() + way) != Vec2{};
    if (stoppedByEnd || (_speed.length() < kRestingSpeed && way.length() < kRestingSpeed)) {
        const Vec2 rest = offset() + _speed;
        // Snaps the scrolling axis to its ends and leaves the other as it is. The call also
        // cancels this timer.
        setOffset(_direction == Direction::Horizontal ? Vec2{withinEnds(rest).x, rest.y}
                                                      : Vec2{rest.x, withinEnds(rest).y});
    } else {
        moveContent(offset() + way);
    }
}

}  // namespace vorpa
