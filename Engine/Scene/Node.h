#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Actions/Action.h"
#include "Engine/Base/Geometry.h"
#include "Engine/Base/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Events/Touch.h"
#include "Engine/Layout/Handler.h"

namespace vorpa {

class Agenda;
class Canvas;
class TimelinePlayer;

/// Where a node is drawn in the scene, and the colour and opacity it is drawn with.
struct DrawState {
    Transform toWorld;
    Color tint;
};

/// An element of the scene graph: a place, children, things to do in time, and things to hear. Made by `create<T>()`.
/// Its actions, timers and timelines run while it is on the stage; they and its listeners end when it leaves.
class Node : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    Node();
    ~Node() override;

    /// Runs right after construction, when virtual calls reach the whole object.
    virtual void init() {}

    // The tree. A node that is removed lives to the end of the step, so any callback may remove any node.

    Node* parent() const { return _parent; }
    /// In the order they were added. Walk a copy if the loop adds or removes children.
    const std::vector<Ref<Node>>& children() const { return _children; }
    /// The children back to front: by z-order, equal ones in the order they were added.
    const std::vector<Node*>& drawOrder();
    /// Gives `child` back as a plain pointer. A null child, such as a layout that could not be read, is ignored.
    template <class T>
    T* addChild(const Ref<T>& child) {
        addChild(static_cast<Node*>(child.get()));
        return child.get();
    }
    template <class T>
    T* addChild(const Ref<T>& child, int zOrder) {
        addChild(static_cast<Node*>(child.get()), zOrder);
        return child.get();
    }
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void removeFromParent();
    void removeAllChildren();
    /// Changes parent without leaving the stage: actions, timers and listeners go on.
    void moveToParent(Node& parent, int zOrder);
    /// The child at `index`, or null beyond the last.
    Node* childAt(int index) const;
    Node* childWithTag(int tag) const;
    /// The first descendant, depth first, with this name.
    Node* findChild(std::string_view name) const;
    /// The last direct child of class `T`.
    template <class T>
    T* childOfType() const {
        for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
            if (auto* found = dynamic_cast<T*>(child->get())) return found;
        }
        return nullptr;
    }

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    /// Children below 0 are drawn behind their parent; equal ones in the order they were added.
    int zOrder() const { return _zOrder; }
    void setZOrder(int zOrder);

    // The place: the anchor, a fraction of the content size, lies at the position in the parent's coordinates.

    Vec2 position() const { return {_x, _y}; }
    void setPosition(Vec2 position);
    void setPositionX(float x) { _x = x; }
    void setPositionY(float y) { _y = y; }
    void translate(double dx, double dy);
    void setAnchor(Vec2 anchor) { _anchor = anchor; }
    Size contentSize() const { return _contentSize; }
    virtual void setContentSize(Size size) { _contentSize = size; }
    Vec2 scale() const { return _scale; }
    void setScale(float scale) { _scale = {scale, scale}; }
    void setScale(Vec2 scale) { _scale = scale; }
    void setScaleX(float scale) { _scale.x = scale; }
    void setScaleY(float scale) { _scale.y = scale; }
    /// Degrees, clockwise.
    float rotation() const { return _rotation; }
    void setRotation(float degrees) { _rotation = degrees; }
    Vec2 skew() const { return _skew; }
    void setSkew(Vec2 degrees) { _skew = degrees; }

    Transform toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toWorld(Vec2 local) const { return toWorldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return toWorldTransform().inverse().apply(world); }
    /// The content's box in the parent's coordinates.
    Rect bounds() const { return toParentTransform().bounds({{}, _contentSize}); }
    Rect worldBounds() const { return toWorldTransform().bounds({{}, _contentSize}); }
    bool containsWorldPoint(Vec2 world) const { return Rect{{}, _contentSize}.contains(toLocal(world)); }

    // The look.

    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    /// On the stage, and neither it nor an ancestor is hidden.
    bool isShown() const;
    int opacity() const { return _tint.a; }
    void setOpacity(int opacity);
    Color color() const { return {_tint.r, _tint.g, _tint.b}; }
    /// The alpha of `color` is ignored: that is the opacity.
    void setColor(Color color) { _tint = {color.r, color.g, color.b, _tint.a}; }
    /// Whether opacity and colour reach the children.
    void setCascade(bool cascade) { _cascade = cascade; }
    /// Draws this node and its children, given what the parent hands down.
    void visit(Canvas& canvas, const DrawState& inherited);

    // Actions and timers. Stopping the ones leaves the others alone.

    void run(const Action& action, int tag = kNoTag);
    void stopAction(int tag);
    void stopAllActions();
    bool isRunningAction(int tag) const;
    bool hasActions() const;

    /// Calls back once; a delay of 0 means the next step. A timer replaces a pending one with the same key.
    void after(std::string_view key, Seconds delay, std::function<void()> callback);
    void after(Seconds delay, std::function<void()> callback) { after({}, delay, std::move(callback)); }
    /// Calls back each `interval`, at most once a step, and first when one interval has passed.
    void every(std::string_view key, Seconds interval, std::function<void()> callback);
    void everyStep(std::string_view key, std::function<void()> callback) { every(key, 0, std::move(callback)); }
    void cancelTimer(std::string_view key);
    void cancelAllTimers();
    bool hasTimer(std::string_view key) const;

    /// Null until something asks for `timelines()`.
    const TimelinePlayer* timelinesIfAny() const { return _timelines.get(); }
    /// The timelines of the layout file that this node is the root of; an empty player on any other node.
    TimelinePlayer& timelines();
    /// Starts a timeline of this node's layout file.
    void playTimeline(std::string_view name);
    /// The same, and `onComplete` becomes the callback for the end of this and every later timeline.
    void playTimeline(std::string_view name, std::function<void()> onComplete);

    // Hearing.

    /// Calls `handler`, a function or a member of this node, with the payload if it takes one.
    template <class Payload, class Function>
    void listen(Event<Payload> event, Function handler) {
        keep(subscribe(event, std::move(handler)));
    }
    template <class Payload, class Self, class... Args>
    void listen(Event<Payload> event, void (Self::*handler)(Args...)) {
        listen(event, [self = static_cast<Self*>(this), handler](Args... args) { (self->*handler)(args...); });
    }
    /// Holds `subscription` until this node leaves the stage or dies.
    void keep(Subscription subscription);
    /// Wraps a callback that somebody else holds, so that it does nothing once this node has left the stage or died.
    template <class Function>
    auto guarded(Function callback) {
        return [present = presence(), callback = std::move(callback)](auto&&... args) {
            if (present) callback(std::forward<decltype(args)>(args)...);
        };
    }
    /// True until this node leaves the stage or dies.
    Interest presence();

    /// Offers touches to `onTouchBegan` while the node is shown: front to back, children before their parent.
    void listenToTouches(TouchMode mode = TouchMode::Swallow);
    void stopListeningToTouches() { _touchListener.cancel(); }
    /// Returns whether the node claims the touch; only then does it hear the rest of it.
    virtual bool onTouchBegan(const Touch&) { return true; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    /// Whether a touch at `world` may reach the children; a node that clips them says no outside its window.
    virtual bool passesTouchToChildren(Vec2 /*world*/) const { return true; }

    // The stage. The engine enters and exits the children itself, so an override need only call its base class's.

    bool isOnStage() const { return _onStage; }
    /// The children have entered.
    virtual void onEnter() {}
    /// The whole scene has entered.
    virtual void onEnterTransitionDidFinish() {}
    /// The children have left, and this node's listeners have ended.
    virtual void onExit() {}

    // Layout files. The root of a file is asked for the members and handlers that the file names.

    virtual bool onAssignMemberVariable(Node* target, std::string_view name, Node* node);
    virtual Handler onResolveControlSelector(Node* target, std::string_view name);
    virtual Handler onResolveCallFuncSelector(Node* target, std::string_view name);
    /// The file is read. Children hear it before their parent, with all parents in place.
    virtual void onNodeLoaded() {}

protected:
    /// Draws this node's own picture, in its own coordinates from (0, 0) to the content size.
    virtual void draw(Canvas& /*canvas*/, const DrawState& /*state*/) {}
    /// Draws the children behind, the node itself and the children in front.
    virtual void drawWithChildren(Canvas& canvas, const DrawState& state);
    /// Makes the position that of the lower left corner; the anchor is then only the pivot.
    void placeByCorner() { _placedByCorner = true; }

private:
    friend class Director;
    friend class Scheduler;
    friend class TimelinePlayer;
    friend class TouchRouter;

    void enter();
    void finishEntering();
    void leave();
    void attach(Node& child);
    void detach();
    Agenda& agenda();
    void wake();
    template <class Visit>
    void forEachChild(Visit visit);
    bool isBusy() const;
    void advance();

    Node* _parent = nullptr;
    std::vector<Ref<Node>> _children;
    std::vector<Node*> _drawOrder;  ///< empty when it has to be sorted again
    std::string _name;
    int _tag = kNoTag;
    int _zOrder = 0;

    double _x = 0;  ///< double, so that the small moves of a there-and-back action cancel exactly
    double _y = 0;
    Vec2 _anchor;
    Size _contentSize;
    Vec2 _scale{1, 1};
    Vec2 _skew;
    float _rotation = 0;
    Color _tint;
    bool _visible = true;
    bool _cascade = false;
    bool _placedByCorner = false;
    bool _onStage = false;
    bool _enteredFully = false;
    bool _scheduled = false;
    TouchMode _touchMode = TouchMode::Swallow;

    std::unique_ptr<Agenda> _agenda;
    std::unique_ptr<TimelinePlayer> _timelines;
    std::vector<Subscription> _subscriptions;
    Subscription _touchListener;
    Subscription _presence;
};

}  // namespace vorpa
