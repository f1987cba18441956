#pragma once

#include <array>

#include "Engine/Graphics/SpriteFrame.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

/// A push button, anchored at its centre. It is as large as its normal picture until it is given a size, and needs
/// no picture. In a state without a picture of its own it is dimmed, children and all.
class Button : public Node {
public:
    enum class State { Normal, Pressed, Disabled };

    Button();
    explicit Button(std::string_view image, Handler handler = {});

    /// If the image is missing, it warns and keeps the old picture.
    bool setImage(State state, std::string_view image);
    void setContentSize(Size size) override;
    /// Called when a touch that began on the button ends on it.
    void setHandler(Handler handler) { _handler = std::move(handler); }

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    /// The pressed look. A touch clears it before it calls the handler, so the handler may set it for good.
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted) { _highlighted = highlighted; }
    /// Whether a touch that began on the button is still down.
    bool isHeld() const { return _held; }
    State state() const;
    void setSwallowsTouches(bool swallows);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void draw(Canvas& canvas, const DrawState& state) override;
    void drawWithChildren(Canvas& canvas, const DrawState& state) override;

private:
    const SpriteFrame& face(State state) const { return _faces[static_cast<std::size_t>(state)]; }
    void release();

    std::array<SpriteFrame, 3> _faces;
    Handler _handler;
    TouchMode _mode = TouchMode::Swallow;
    bool _enabled = true;
    bool _highlighted = false;
    bool _held = false;
    bool _sized = false;
};

}  // namespace vorpa
