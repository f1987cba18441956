/*
 * Offers a new touch to the listening nodes, remembers those that claim it and sends them its
 * moves and its end or cancellation. Listening is checked again before each call, since an earlier
 * handler may have changed the scene.
 */
#include "Engine/Events/TouchRouter.h"

namespace vorpa {

std::vector<Ref<Node>> TouchRouter::candidates(Node& scene, Vec2 location) {
    std::vector<Ref<Node>> found;
    collect(scene, location, found);
    return found;
}

void TouchRouter::collect(Node& node, Vec2 location, std::vector<Ref<Node>>& found) {
    if (!node.isVisible()) return;
    if (node.passesTouchToChildren(location)) {
        const std::vector<Node*>& order = node.drawOrder();
        // Goes against the drawing order, so the child drawn last is offered the touch first, and
        // the parent after its children.
        for (auto child = order.rbegin(); child != order.rend(); ++child)
            collect(**child, location, found);
    }
    if (isListening(node)) found.emplace_back(&node);
}

bool TouchRouter::isListening(const Node& node) {
    return node.isOnStage() && node._touchListener.isActive();
}

void TouchRouter::begin(Node& scene, Vec2 location) {
    // Claimers of an unfinished touch hear of its cancellation before a new one starts.
    cancel();
    _isDown = true;
    _touch = {location, location, location};
    for (const Ref<Node>& node : candidates(scene, location)) {
        if (!isListening(*node) || !node->onTouchBegan(_touch)) continue;
        _claimers.push_back(node);
        if (node->_touchMode == TouchMode::Swallow) break;
    }
}

void TouchRouter::move(Vec2 location) {
    _touch = {location, _touch.location, _touch.start};
    tell(_claimers, &Node::onTouchMoved);
}

void TouchRouter::end(Vec2 location) {
    _isDown = false;
    _touch = {location, _touch.location, _touch.start};
    // Empties the list before telling anyone, so a handler that leads to `cancel()` does not reach
    // the same claimers twice.
    tell(std::exchange(_claimers, {}), &Node::onTouchEnded);
}

void TouchRouter::cancel() {
    _isDown = false;
    tell(std::exchange(_claimers, {}), &Node::onTouchCancelled);
}

// Takes the list by value, so `_claimers` may change while a handler runs, and the references keep
// the nodes alive.
void TouchRouter::tell(std::vector<Ref<Node>> claimers, void (Node::*hear)(const Touch&)) const {
    for (const Ref<Node>& node : claimers) {
        if (isListening(*node)) (node.get()->*hear)(_touch);
    }
}

}  // namespace vorpa
