#pragma once

#include <vector>

#include "Engine/Scene/Node.h"

namespace vorpa {

/// Follows the one finger: finds the nodes that claim a touch and tells them the rest of it.
class TouchRouter {
public:
    /// The listening nodes that a touch at `location` is offered to, front to back.
    static std::vector<Ref<Node>> candidates(Node& scene, Vec2 location);

    void begin(Node& scene, Vec2 location);
    void move(Vec2 location);
    void end(Vec2 location);
    void cancel();
    /// Whether a finger is on the screen: a touch has begun and not yet ended.
    bool isDown() const { return _isDown; }

private:
    static void collect(Node& node, Vec2 location, std::vector<Ref<Node>>& found);
    static bool isListening(const Node& node);
    void tell(std::vector<Ref<Node>> claimers, void (Node::*hear)(const Touch&)) const;

    Touch _touch;
    std::vector<Ref<Node>> _claimers;
    bool _isDown = false;
};

}  // namespace vorpa
