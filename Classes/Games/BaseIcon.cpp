/*
 * Draws one reel cell as either a still picture or an animated layout, both looked up in the
 * machine's description by the current symbol. The icon itself is the picture, and a child holder
 * carries the animation. Changes of look go through show(), which reveals one and conceals the
 * other, or conceals both. clean() returns the cell to its plain picture before a new result.
 */
#include "Classes/Games/BaseIcon.h"

#include <fmt/core.h>

#include "Classes/Widgets/CropNode.h"
#include "Engine/Layout/Layout.h"

namespace vorpa {
namespace {

constexpr Color kNoHitColor{60, 60, 60};
constexpr Seconds kOnceDuration = 1.5;
constexpr std::string_view kOnceTimer = "animateOnce";
constexpr Seconds kGrowDuration = 0.1;
constexpr float kGrownScale = 2;

}  // namespace

void BaseIcon::init() {
    const SymbolArt* art = _machine.artOf(value);
    const Rect bounds{{}, art ? art->size : _machine.reelShape.iconSize};
    if (_machine.reelShape.clipsAnimations) {
        _holder = addChild(create<CropNode>(bounds));
    } else {
        _holder = addChild(create<Node>());
        _holder->setContentSize(bounds.size);
    }
    changeIcon(value);
}

void BaseIcon::changeIcon(rules::Symbol symbol) {
    value = symbol;
    // A symbol without a factor leaves the earlier one in place until clean().
    if (const int factor = _machine.rules.multiplierOf(symbol, 0); factor > 0) multiply = factor;
    const SymbolArt* art = _machine.artOf(symbol);
    if (art && !art->picture.empty()) setImage(art->picture);
    standOnCell(art);
}

void BaseIcon::standOnCell(const SymbolArt* art) {
    const bool overhangs = art && art->isCentredOnCell;
    // The z-order below moves by a relative step, so it may shift only when the state really
    // changes. Repeated calls would otherwise push the icon ever higher or lower.
    if (overhangs == _overhangs) return;
    _overhangs = overhangs;
    setZOrder(zOrder() + (overhangs ? 1 : -1));
    if (!overhangs) return setAnchor(kAnchorCorner);
    const Size cell = _machine.reelShape.iconSize;
    const Size size = art->size;
    // A picture 140 wide on a cell 100 wide gets an anchor of 40 / 2 / 140, about 0.143, and so
    // sticks out by 20 on the left and on the right.
    setAnchor({(size.width - cell.width) / 2 / size.width, (size.height - cell.height) / 2 / size.height});
}

void BaseIcon::changeBlurIcon(rules::Symbol symbol) {
    const SymbolArt* art = _machine.artOf(symbol);
    if (!art || art->blurredPicture.empty()) return changeIcon(symbol);
    value = symbol;
    setImage(art->blurredPicture);
}

void BaseIcon::setDefaultColor() {
    setColor(kWhite);
    show(Face::Picture);
}

void BaseIcon::setNoHitColor() {
    setColor(kNoHitColor);
    show(Face::Picture);
}

void BaseIcon::setHitColor() {
    setColor(kWhite);
    // After stopAnimate() the layout is still loaded but invisible, so the picture is chosen.
    show(_animation && _animation->isVisible() ? Face::Animation : Face::Picture);
}

void BaseIcon::setHitColorAtSuperFastMode() {
    setColor(kWhite);
    show(Face::Nothing);
}

void BaseIcon::clean() {
    isHit = false;
    multiply = 0;
    _isPlayingAnimation = false;
    // A timer left from animateOnce() would otherwise call stopAnimate() during the next result.
    cancelTimer(kOnceTimer);
    dropAnimation();
    setDefaultColor();
}

void BaseIcon::animate() {
    const SymbolArt* art = _machine.artOf(value);
    // The timeline's name may hold a placeholder for the factor: "win{}" with multiply 3 plays
    // "win3".
    if (art && !art->winTimeline.empty()) animate(fmt::format(fmt::runtime(art->winTimeline), multiply));
}

void BaseIcon::animate(std::string_view timeline, bool once) {
    setLayoutAnimation();
    if (!_animation) return;
    show(Face::Animation);
    _animation->playTimeline(timeline);
    // A single play does not count for isPlayAnimate().
    _isPlayingAnimation = !once;
}

void BaseIcon::animateOnce(std::string_view timeline) {
    animate(timeline, true);
    after(kOnceTimer, kOnceDuration, [this] { stopAnimate(); });
}

void BaseIcon::stopAnimate() {
    show(Face::Picture);
    _isPlayingAnimation = false;
    if (!_animation) return;
    _animation->setVisible(false);
    _animation->playTimeline("none");
}

void BaseIcon::scaleUpAnimation() {
    // Acts only at exactly normal size, so a call in the middle of growing changes nothing.
    if (scale().x == 1) growTo(kGrownScale);
}

void BaseIcon::scaleDownAnimation() {
    if (scale().x != 1) growTo(1);
}

void BaseIcon::setLayoutAnimation() {
    dropAnimation();
    const SymbolArt* art = _machine.artOf(value);
    if (!art || art->layout.empty()) return;
    _animation = _holder->addChild(readLayout(art->layout));
    if (_animation) _animation->setPosition(contentSize().center());
}

void BaseIcon::show(Face face) {
    // The picture is concealed by opacity because the holder is a child of this node: making the
    // node invisible would take the animation with it.
    setOpacity(face == Face::Picture ? 255 : 0);
    _holder->setVisible(face == Face::Animation);
}

void BaseIcon::dropAnimation() {
    if (_animation) _animation->removeFromParent();
    _animation = nullptr;
}

void BaseIcon::growTo(float scale) {
    // Ends a growth still under way, so that two scalings do not compete.
    stopAllActions();
    run(act::scaleTo(kGrowDuration, scale));
}

}  // namespace vorpa
