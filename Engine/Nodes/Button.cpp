/*
 * Turns touches into presses and draws the look of the current state. A touch that begins on the
 * button sets `_held` and `_highlighted`, and moves of the finger adjust the highlight. Its end or
 * cancelling, a scroll view's drag, disabling and leaving the stage all go through `release`. The
 * state is worked out from the flags whenever it is needed, and drawing picks a face or a dimming
 * filter by it.
 */
#include "Engine/Nodes/Button.h"

#include "Engine/Graphics/Canvas.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Nodes/ScrollView.h"

namespace vorpa {

namespace {

constexpr Color kPressedFilter{190, 190, 190};
constexpr Color kDisabledFilter{115, 115, 125};

// Climbs through all ancestors, so a scroll view at any height can take the touch from the button.
bool isBeingDragged(const Node& node) {
    const auto* view = dynamic_cast<const ScrollView*>(&node);
    return (view && view->isDragging()) || (node.parent() && isBeingDragged(*node.parent()));
}

}  // namespace

Button::Button() {
    setAnchor(kAnchorCenter);
}

Button::Button(std::string_view image, Handler handler) : Button() {
    setImage(State::Normal, image);
    setHandler(std::move(handler));
}

bool Button::setImage(State state, std::string_view image) {
    SpriteFrame frame = pictures().frame(image);
    if (!frame) return false;
    // Goes past the override, which would set `_sized` and keep later pictures from resizing the
    // button.
    if (state == State::Normal && !_sized) Node::setContentSize(frame.size());
    _faces[static_cast<std::size_t>(state)] = std::move(frame);
    return true;
}

void Button::setContentSize(Size size) {
    _sized = true;
    Node::setContentSize(size);
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) release();
}

Button::State Button::state() const {
    if (!_enabled) return State::Disabled;
    return _highlighted ? State::Pressed : State::Normal;
}

void Button::setSwallowsTouches(bool swallows) {
    _mode = swallows ? TouchMode::Swallow : TouchMode::PassOn;
    if (isOnStage()) listenToTouches(_mode);
}

void Button::onEnter() {
    listenToTouches(_mode);
}

void Button::onExit() {
    release();
}

bool Button::onTouchBegan(const Touch& touch) {
    if (!_enabled || !containsWorldPoint(touch.location)) return false;
    _held = true;
    _highlighted = true;
    return true;
}

void Button::onTouchMoved(const Touch& touch) {
    if (isBeingDragged(*this)) release();
    // Sliding off only clears the look; the touch stays held, and sliding back restores it.
    if (_held) _highlighted = containsWorldPoint(touch.location);
}

void Button::onTouchEnded(const Touch& touch) {
    // A finger that stays put keeps the button it went down on, though the button moved from under it.
    const bool onIt = containsWorldPoint(touch.location) || isTap(touch);
    // Worked out before `release`, which clears `_held`.
    const bool tapped = _held && isShown() && !isBeingDragged(*this) && onIt;
    release();
    // A copy, because a handler may set another.
    if (const Handler handler = _handler; tapped && handler) handler(this);
}

void Button::onTouchCancelled(const Touch&) {
    release();
}

void Button::release() {
    // Without a held touch the highlight stays, so a look set by setHighlighted survives.
    if (std::exchange(_held, false)) _highlighted = false;
}

void Button::draw(Canvas& canvas, const DrawState& drawState) {
    const SpriteFrame& normal = face(State::Normal);
    const SpriteFrame& shown = face(state()) ? face(state()) : normal;
    // A state's picture may be larger than the normal one, for a glow; it is centred and stretched alike.
    Size size = shown.size();
    if (!normal.area.isEmpty()) {
        // With a normal picture of 100 by 50 on a button of 200 by 100, a pressed one of 120 by 70
        // is drawn at 240 by 140. An empty normal area is never a divisor.
        size = {size.width * contentSize().width / normal.area.width,
                size.height * contentSize().height / normal.area.height};
    }
    canvas.drawPicture(shown, {contentSize().center() - size.center(), size}, drawState.toWorld, drawState.tint);
}

void Button::drawWithChildren(Canvas& canvas, const DrawState& drawState) {
    const bool dimmed = state() != State::Normal && !face(state());
    if (dimmed) canvas.pushFilter(_enabled ? kPressedFilter : kDisabledFilter);
    Node::drawWithChildren(canvas, drawState);
    if (dimmed) canvas.pop();
}

}  // namespace vorpa
