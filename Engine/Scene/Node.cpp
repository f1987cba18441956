/*
 * Keeps a tree of nodes, places and draws it, and drives the actions, timers and timelines of each
 * node. A parent holds its children by Ref while a child points back plainly, so attach, detach
 * and the destructor keep both sides in step. Joining a parent on the stage runs enter and, once
 * that parent has entered fully, finishEntering; leave undoes both and stops what runs. Starting
 * an action or timer calls wake, which lists the node with the Scheduler, and that calls advance
 * step by step.
 */
#include "Engine/Scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Layout/TimelinePlayer.h"
#include "Engine/Scene/Agenda.h"
#include "Engine/Scene/Scheduler.h"

namespace vorpa {
namespace {

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child may outlive its parent through another Ref, so its plain back pointer has to be
    // cleared.
    for (const Ref<Node>& child : _children)
        child->_parent = nullptr;
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->_zOrder);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) return;
    if (child->_parent) return logging::warn("node \"{}\" is added while it has a parent", child->_name);
    child->_zOrder = zOrder;
    attach(*child);
    if (_onStage) child->enter();
    // Under a parent that is still entering this is skipped, as the parent's own finishEntering
    // reaches the child later.
    if (_enteredFully) child->finishEntering();
}

void Node::removeFromParent() {
    if (!_parent) return;
    // Leaving comes before detaching, so that onExit still finds the parent.
    leave();
    detach();
}

void Node::removeAllChildren() {
    forEachChild([](Node& child) { child.removeFromParent(); });
}

void Node::moveToParent(Node& parent, int zOrder) {
    // If both the node and the new parent are on the stage, _onStage stays true, so enter returns
    // at once and neither onExit nor onEnter runs.
    if (!parent._onStage) leave();
    detach();
    parent.addChild(this, zOrder);
}

void Node::attach(Node& child) {
    child._parent = this;
    _children.emplace_back(&child);
    _drawOrder.clear();
}

void Node::detach() {
    if (!_parent) return;
    // The Scheduler takes a Ref before the erase drops the parent's, which may be the last one.
    director().service<Scheduler>().retire(*this);
    std::erase(_parent->_children, this);
    std::exchange(_parent, nullptr)->_drawOrder.clear();
}

/// Visits the children that there are now, except those that an earlier visit takes away.
template <class Visit>
void Node::forEachChild(Visit visit) {
    // The copy holds a Ref to each child, so a visit may change _children or remove a child
    // without breaking the loop.
    for (const Ref<Node>& child : std::vector{_children}) {
        if (child->_parent == this) visit(*child);
    }
}

Node* Node::childAt(int index) const {
    return index >= 0 && index < std::ssize(_children) ? _children[index].get() : nullptr;
}

Node* Node::childWithTag(int tag) const {
    const auto found = std::ranges::find(_children, tag, &Node::tag);
    return found != _children.end() ? found->get() : nullptr;
}

Node* Node::findChild(std::string_view name) const {
    for (const Ref<Node>& child : _children) {
        if (child->_name == name) return child;
        if (Node* found = child->findChild(name)) return found;
    }
    return nullptr;
}

void Node::setZOrder(int zOrder) {
    if (std::exchange(_zOrder, zOrder) != zOrder && _parent) _parent->_drawOrder.clear();
}

const std::vector<Node*>& Node::drawOrder() {
    if (_drawOrder.empty()) {
        for (Node* child : _children) {
            // upper_bound puts a child after its equals: A, B and C with z-orders 0, -1 and 0 come
            // out as B, A, C.
            _drawOrder.insert(std::ranges::upper_bound(_drawOrder, child->_zOrder, {}, &Node::zOrder), child);
        }
    }
    return _drawOrder;
}

void Node::setPosition(Vec2 position) {
    _x = position.x;
    _y = position.y;
}

void Node::translate(double dx, double dy) {
    _x += dx;
    _y += dy;
}

Transform Node::toParentTransform() const {
    Transform result{{_scale.x, 0}, {0, _scale.y}};
    // The right-hand transform acts first: skew, then scale, then rotation.
    if (_skew != Vec2{}) result = result * Transform{{1, std::tan(radians(_skew.y))}, {std::tan(radians(_skew.x)), 1}};
    if (_rotation != 0) {
        const float angle = radians(std::fmod(_rotation, 360.f));
        result = Transform{{std::cos(angle), -std::sin(angle)}, {std::sin(angle), std::cos(angle)}} * result;
    }
    const Vec2 pivot{_anchor.x * _contentSize.width, _anchor.y * _contentSize.height};
    // Chooses the origin so that the pivot stays put while the node scales and turns. With size
    // 100 x 40, anchor (0.5, 0.5), scale 2 and position (200, 100), the pivot (50, 20) becomes the
    // offset (100, 40), so the origin is (100, 60). Placed by corner it is (150, 80), and at scale
    // 1 without turn or skew it is the position itself.
    result.origin = position() + ((_placedByCorner ? pivot : Vec2{}) - result.applyToOffset(pivot));
    return result;
}

Transform Node::toWorldTransform() const {
    return _parent ? _parent->toWorldTransform() * toParentTransform() : toParentTransform();
}

bool Node::isShown() const {
    return _onStage && _visible && (!_parent || _parent->isShown());
}

void Node::setOpacity(int opacity) {
    _tint.a = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
}

void Node::visit(Canvas& canvas, const DrawState& inherited) {
    if (_visible) drawWithChildren(canvas, {inherited.toWorld * toParentTransform(), _tint * inherited.tint});
}

void Node::drawWithChildren(Canvas& canvas, const DrawState& state) {
    // Without cascade the children start from white again, so a node of opacity 0, which skips its
    // own draw, can still have visible children.
    const DrawState handedDown{state.toWorld, _cascade ? state.tint : kWhite};
    // This is the cached list itself, so nothing called while drawing may add, remove or reorder
    // this node's children.
    const std::vector<Node*>& order = drawOrder();
    auto child = order.begin();
    for (; child != order.end() && (*child)->_zOrder < 0; ++child)
        (*child)->visit(canvas, handedDown);
    if (state.tint.a > 0) draw(canvas, state);
    for (; child != order.end(); ++child)
        (*child)->visit(canvas, handedDown);
}

Agenda& Node::agenda() {
    if (!_agenda) _agenda = std::make_unique<Agenda>();
    return *_agenda;
}

void Node::wake() {
    // Off the stage nothing is scheduled; enter calls wake for a node that has gathered work by
    // then.
    if (_onStage && !_scheduled) director().service<Scheduler>().wake(*this);
}

bool Node::isBusy() const {
    return (_agenda && !_agenda->isEmpty()) || (_timelines && !_timelines->playing().empty());
}

void Node::advance() {
    // Timelines go first, so where both set the same property in a step, the action's value stays.
    if (_timelines) _timelines->advance();
    if (_agenda) _agenda->advance(*this);
}

void Node::run(const Action& action, int tag) {
    agenda().addAction(action, tag);
    wake();
}

void Node::stopAction(int tag) {
    if (_agenda) _agenda->stopActions(tag);
}

void Node::stopAllActions() {
    if (_agenda) _agenda->stopActions(std::nullopt);
}

bool Node::isRunningAction(int tag) const {
    return _agenda && _agenda->hasAction(tag);
}

bool Node::hasActions() const {
    return _agenda && _agenda->hasAction(std::nullopt);
}

void Node::after(std::string_view key, Seconds delay, std::function<void()> callback) {
    agenda().addTimer(key, delay, false, std::move(callback));
    wake();
}

void Node::every(std::string_view key, Seconds interval, std::function<void()> callback) {
    agenda().addTimer(key, interval, true, std::move(callback));
    wake();
}

void Node::cancelTimer(std::string_view key) {
    if (_agenda) _agenda->cancelTimers(key);
}

void Node::cancelAllTimers() {
    if (_agenda) _agenda->cancelTimers(std::nullopt);
}

bool Node::hasTimer(std::string_view key) const {
    return _agenda && _agenda->hasTimer(key);
}

TimelinePlayer& Node::timelines() {
    if (!_timelines) _timelines = std::make_unique<TimelinePlayer>(*this);
    return *_timelines;
}

void Node::playTimeline(std::string_view name) {
    timelines().play(name);
}

void Node::playTimeline(std::string_view name, std::function<void()> onComplete) {
    timelines().play(name);
    timelines().setOnComplete(std::move(onComplete));
}

void Node::keep(Subscription subscription) {
    // Ended subscriptions are dropped on each call, so they do not pile up on a node that stays on
    // the stage.
    std::erase_if(_subscriptions, [](const Subscription& kept) { return !kept.isActive(); });
    _subscriptions.push_back(std::move(subscription));
}

Interest Node::presence() {
    // Opens a new subscription only after the old one has ended, so callbacks guarded before the
    // node left stay silent when it returns.
    if (!_presence.isActive()) _presence = Subscription::open();
    return _presence.interest();
}

void Node::listenToTouches(TouchMode mode) {
    _touchMode = mode;
    // Assigning replaces an earlier listener. leave does not cancel this one, so it lasts while
    // the node is off the stage.
    _touchListener = director().service<EventDispatcher>().addTouchListener();
}

void Node::enter() {
    if (std::exchange(_onStage, true)) return;
    if (isBusy()) wake();
    forEachChild([this](Node& child) {
        // A child's onEnter may take this node off the stage; then the remaining children and
        // onEnter below are skipped.
        if (_onStage) child.enter();
    });
    if (_onStage) onEnter();
}

void Node::finishEntering() {
    if (!_onStage || std::exchange(_enteredFully, true)) return;
    forEachChild([](Node& child) { child.finishEntering(); });
    if (_onStage) onEnterTransitionDidFinish();
}

void Node::leave() {
    // The flag falls first, so a nested leave returns at once and wake does nothing during the
    // callbacks below.
    if (!std::exchange(_onStage, false)) return;
    _enteredFully = false;
    _subscriptions.clear();
    _presence.cancel();
    forEachChild([](Node& child) { child.leave(); });
    onExit();
    // Stopping comes after onExit, so that actions and timers started there end too.
    stopAllActions();
    cancelAllTimers();
    if (_timelines) _timelines->stop();
}

bool Node::onAssignMemberVariable(Node*, std::string_view, Node*) {
    return false;
}

Handler Node::onResolveControlSelector(Node*, std::string_view) {
    return {};
}

Handler Node::onResolveCallFuncSelector(Node*, std::string_view) {
    return {};
}

}  // namespace vorpa
