/*
 * Shows a frame over the content rectangle and takes its size from the picture until one is set
 * explicitly. Both ways of setting a picture end in show, and drawPiece applies the flips and
 * blending for whole pictures and parts alike.
 */
#include "Engine/Nodes/Sprite.h"

#include "Engine/Graphics/Canvas.h"

namespace vorpa {

Sprite::Sprite() {
    setAnchor(kAnchorCenter);
}

Sprite::Sprite(std::string_view image) : Sprite() {
    setImage(image);
}

bool Sprite::setImage(std::string_view image) {
    SpriteFrame frame = pictures().frame(image);
    if (!frame) return false;
    _image = image;
    show(std::move(frame));
    return true;
}

void Sprite::setFrame(SpriteFrame frame) {
    _image.clear();
    show(std::move(frame));
}

void Sprite::setContentSize(Size size) {
    _sized = true;
    Node::setContentSize(size);
}

void Sprite::show(SpriteFrame frame) {
    _frame = std::move(frame);
    // The qualified call bypasses the override, which would mark the size as set by hand.
    if (!_sized) Node::setContentSize(_frame.size());
}

void Sprite::draw(Canvas& canvas, const DrawState& state) {
    drawPiece(canvas, state, _frame, {{}, contentSize()});
}

void Sprite::drawPiece(Canvas& canvas, const DrawState& state, const SpriteFrame& piece, Rect place) const {
    // A negative width mirrors the piece, and its place is mirrored too: 10 to 40 in a width of
    // 100 becomes 90 back to 60.
    if (_flipX) place = {{contentSize().width - place.left(), place.bottom()}, {-place.size.width, place.size.height}};
    if (_flipY) place = {{place.left(), contentSize().height - place.bottom()}, {place.size.width, -place.size.height}};
    canvas.drawPicture(piece, place, state.toWorld, state.tint, _additive ? Blend::Additive : Blend::Normal);
}

}  // namespace vorpa
