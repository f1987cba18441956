#pragma once

#include <string_view>

#include "Classes/Games/MachineDescription.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

/// One cell of a reel: a symbol's picture, and its animation when it wins. The machine's description says which.
class BaseIcon : public Sprite {
public:
    BaseIcon(const MachineDescription& machine, rules::Symbol symbol) : value(symbol), _machine(machine) {}

    void init() override;

    /// A symbol without a picture keeps the one that is shown.
    virtual void changeIcon(rules::Symbol symbol);
    /// The symbol's blurred picture, or its picture where it has none.
    virtual void changeBlurIcon(rules::Symbol symbol);
    /// For machines with symbols of several cells.
    virtual void changeBigIcon(rules::Symbol, int /*part*/) {}

    // The looks of a result.

    virtual void setDefaultColor();
    virtual void setNoHitColor();
    /// Shows the animation in place of the picture, if one is loaded.
    virtual void setHitColor();
    /// Shows neither.
    virtual void setHitColorAtSuperFastMode();
    /// Forgets the last result.
    virtual void clean();

    // Each of these loads the layout of the present symbol and shows it in place of the picture.

    /// Plays the symbol's timeline for a win.
    virtual void animate();
    virtual void animate(std::string_view timeline, bool once = false);
    /// Returns to the picture by itself.
    virtual void animateOnce(std::string_view timeline = "once");
    virtual void stopAnimate();
    bool isPlayAnimate() const { return _isPlayingAnimation; }
    /// The root of the loaded layout, or null.
    Node* animation() const { return _animation; }

    virtual void scaleUpAnimation();
    virtual void scaleDownAnimation();
    bool isBounce() const { return _bounces; }
    /// Whether its symbol's picture overhangs its cell on every side.
    bool overhangs() const { return _overhangs; }
    void setBounce(bool bounces) { _bounces = bounces; }

    rules::Symbol value;
    int stripIndex = 0;
    /// Whether it is part of a run that pays.
    bool isHit = false;
    /// The factor of a multiplying wild.
    int multiply = 0;

protected:
    /// Leaves no animation for a symbol without a layout.
    virtual void setLayoutAnimation();
    void dropAnimation();
    const MachineDescription& machine() const { return _machine; }

private:
    enum class Face { Picture, Animation, Nothing };

    void show(Face face);
    void growTo(float scale);
    /// Anchors a picture that is centred on its cell so that it overhangs evenly, and any other at its corner.
    void standOnCell(const SymbolArt* art);

    const MachineDescription& _machine;
    /// Holds the animation, cut to the symbol's size unless the reels say otherwise.
    Ref<Node> _holder;
    Ref<Node> _animation;
    bool _isPlayingAnimation = false;
    bool _bounces = true;
    bool _overhangs = false;
};

}  // namespace vorpa
