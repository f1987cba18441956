#pragma once

#include "Engine/Graphics/PictureCache.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

/// A picture, anchored at its centre. It is as large as its picture until it is given a size, which it then fills.
class Sprite : public Node {
public:
    Sprite();
    explicit Sprite(std::string_view image);

    /// Shows a frame of a loaded sheet, or else a file. If there is neither, it warns and keeps the old picture.
    bool setImage(std::string_view image);
    /// Empty for a picture that was not set by name.
    const std::string& image() const { return _image; }
    void setFrame(SpriteFrame frame);
    const SpriteFrame& frame() const { return _frame; }
    void setContentSize(Size size) override;

    void setFlipX(bool flip) { _flipX = flip; }
    void setFlipY(bool flip) { _flipY = flip; }
    /// Adds its light to what is behind it.
    void setAdditive(bool additive) { _additive = additive; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;
    /// Draws a piece of the picture over `place`, with this sprite's flips and blending.
    void drawPiece(Canvas& canvas, const DrawState& state, const SpriteFrame& piece, Rect place) const;

private:
    void show(SpriteFrame frame);

    std::string _image;
    SpriteFrame _frame;
    bool _sized = false;
    bool _flipX = false;
    bool _flipY = false;
    bool _additive = false;
};

}  // namespace vorpa
