#pragma once

#include "Engine/Nodes/ClipNode.h"

namespace vorpa {

/// A window, as large as its content size, on a larger node that the player drags and flings.
class ScrollView : public ClipNode {
public:
    enum class Direction { Horizontal, Vertical };

    ScrollView();

    /// Horizontal at first.
    void setDirection(Direction direction) { _direction = direction; }
    /// Whether the content may be pulled past its ends, to spring back. On at first.
    void setBounce(bool bounce) { _bounce = bounce; }
    void setTouchEnabled(bool enabled);
    /// Called whenever the offset has changed.
    void setScrollHandler(std::function<void()> handler) { _scrollHandler = std::move(handler); }

    /// The child that scrolls, never null. Its content size says how far.
    Node* content() const { return _content; }
    void setContent(Node* content);

    /// Where the content's lower left corner lies in the view: from `minOffset()` to zero.
    Vec2 offset() const { return _content->position(); }
    Vec2 minOffset() const;
    /// Both end any earlier motion, and stop at the ends unless the view bounces.
    void setOffset(Vec2 offset);
    void setOffset(Vec2 offset, Seconds duration);
    /// Whether the finger has moved the content during the current touch.
    bool isDragging() const { return _dragging; }
    /// Whether the content is being dragged, gliding, springing back or on its way to an offset.
    bool isScrolling() const;

    void onEnter() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override { onTouchEnded(touch); }

protected:
    virtual void onScrolled() {}
    Vec2 withinEnds(Vec2 offset) const;

private:
    Vec2 alongAxis(Vec2 offset) const;
    Vec2 overshoot(Vec2 offset) const { return alongAxis(offset - withinEnds(offset)); }
    void moveContent(Vec2 offset);
    void stopMotion();
    void measureSpeed();
    void glide();

    Ref<Node> _content;
    std::function<void()> _scrollHandler;
    Direction _direction = Direction::Horizontal;
    Vec2 _speed;  ///< points a step
    Vec2 _draggedThisStep;
    bool _bounce = true;
    bool _touchEnabled = true;
    bool _held = false;
    bool _dragging = false;
};

}  // namespace vorpa
