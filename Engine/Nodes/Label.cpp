/*
 * Lays out a text in a TextBlock, shrinks it to its limits and draws it aligned in its box.
 * Setters of the text, the font and the limits end in `layOut`, which fetches a font if needed,
 * measures the block and sets the content size. The outline is only drawn and changes no size.
 */
#include "Engine/Nodes/Label.h"

#include <algorithm>
#include <cmath>

#include "Engine/Graphics/FontCache.h"
#include "Engine/Graphics/TextBlock.h"

namespace vorpa {

namespace {

constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 512;
constexpr float kWidestOutline = 32;
constexpr float kShrinkStep = 0.95f;

/// 0 for the first choice of an alignment, a half for the centre and 1 for the last.
template <class Alignment>
float fraction(Alignment alignment) {
    return static_cast<float>(alignment) / 2;
}

}  // namespace

Label::Label() : _block(std::make_unique<TextBlock>()) {
    _text.reserve(TextBlock::kRoomForAFigure);
    setAnchor(kAnchorCenter);
}

Label::Label(std::string_view text, float fontSize) : Label() {
    setFontSize(fontSize);
    setText(text);
}

Label::~Label() = default;

void Label::setText(std::string_view text) {
    if (text == _text) return;
    _text = text;
    _block->setText(_text);
    layOut();
}

void Label::setFont(std::string_view path) {
    _fontPath = path;
    restyle();
}

void Label::setFontSize(float size) {
    _fontSize = std::clamp<float>(size, 1, kLargestSize);
    restyle();
}

void Label::setOutline(float width, Color color) {
    _outlineWidth = static_cast<int>(std::lround(std::clamp(width, 0.f, kWidestOutline)));
    _outlineColor = color;
}

void Label::setMaxWidth(float width) {
    _maxWidth = width;
    layOut();
}

void Label::setBox(Size box) {
    _box = box;
    layOut();
}

// Dropping the font makes `layOut` fetch one for the new path or size, once there is text.
void Label::restyle() {
    _font = nullptr;
    layOut();
}

void Label::layOut() {
    if (!_font && !_text.empty()) _font = fonts().font(_fontPath, static_cast<int>(std::lround(fontSize())));
    // The font's own size may differ from the one asked for: for 24 and a font of 48, the scale is
    // 0.5.
    _block->layOut(_font, _font && _fontSize ? std::round(*_fontSize) / _font->size() : 1, _box.width);
    if (excess() > 1) shrinkToFit();
    const Size text = _block->size();
    Node::setContentSize({_box.width > 0 ? _box.width : text.width, _box.height > 0 ? _box.height : text.height});
}

// Smaller sizes of the font stay crisp, which a scaled one would not.
void Label::shrinkToFit() {
    int size = static_cast<int>(std::lround(_fontSize.value_or(_font->size())));
    while (excess() > 1 && size > kSmallestSize) {
        const float factor = _box.width > 0 ? kShrinkStep : 1 / excess();
        // Goes down by at least 1, so the loop ends. With a box width, 50 becomes 47 and then 44;
        // without one, an excess of 2 takes 40 to 20 at once.
        size = std::clamp(static_cast<int>(size * factor), kSmallestSize, size - 1);
        const auto smaller = fonts().font(_fontPath, size);
        _block->layOut(smaller, smaller ? size / smaller->size() : 1, _box.width);
    }
    // At the smallest size, scaling the block is the last resort.
    if (excess() > 1) _block->shrinkBy(1 / excess());
}

float Label::excess() const {
    // A limit of 0 or less counts as none. A text 300 wide with a limit of 200 gives 1.5.
    const auto ratio = [](float length, float limit) { return limit > 0 ? length / limit : 0; };
    const Size text = _block->size();
    return std::max({ratio(text.width, _maxWidth), ratio(text.width, _box.width), ratio(text.height, _box.height)});
}

void Label::draw(Canvas& canvas, const DrawState& state) {
    if (state.tint.a == 0) return;
    const Size box = contentSize();
    const Size text = _block->size();
    // The top edge is measured upwards: in a box 100 high, a text 40 high has it at 100, 70 or 40.
    const Vec2 topLeft{(box.width - text.width) * fraction(_align),
                       box.height - (box.height - text.height) * fraction(_verticalAlign)};
    if (_outlineWidth > 0) {
        // Takes only the alpha of the tint, so the rim fades with the label but keeps its own hue.
        // It is drawn first, to lie under the text.
        const Color rim = _outlineColor * Color{255, 255, 255, state.tint.a};
        _block->draw(canvas, state.toWorld, topLeft, fraction(_align), _outlineWidth, rim);
    }
    _block->draw(canvas, state.toWorld, topLeft, fraction(_align), 0, state.tint);
}

}  // namespace vorpa
