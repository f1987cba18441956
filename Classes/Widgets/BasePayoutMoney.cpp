/*
 * Draws an amount as a row of sprites and fits the row into a width limit. Setting and counting
 * both end in `showText`, which has `layGlyphs` rebuild the row when the text has changed and then
 * scales it as a whole. An amount is measured by the value its count reaches, with the widest
 * digit in each place, so the scale holds still while the digits change. The glyphs have to be
 * chosen before the first amount is shown.
 */
#include "Classes/Widgets/BasePayoutMoney.h"

#include <algorithm>

#include "Classes/Core/Sounds.h"
#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {
namespace {

/// In the order of their frames.
constexpr std::string_view kCharacters = "0123456789,$.-";

/// The beat of the coin sound, which every counting figure advances.
struct CoinBeat {
    bool advance() {
        // Runs from 1 to 1000 and over again, so it can't overflow. The 7th, 14th and 21st steps
        // are on the beat.
        steps = steps % 1000 + 1;
        return steps % 7 == 0;
    }

    int steps = 0;
};

}  // namespace

Ref<BasePayoutMoney> BasePayoutMoney::createWithOptions(std::string_view sheetFile, std::string_view framePrefix,
                                                        bool dollar) {
    auto figure = create<BasePayoutMoney>();
    figure->setOptions(sheetFile, framePrefix, dollar);
    return figure;
}

void BasePayoutMoney::setOptions(std::string_view sheetFile, std::string_view framePrefix, bool dollar) {
    loadSheet(sheetFile);
    for (std::size_t index = 0; index < _glyphs.size(); ++index) {
        const std::string frameName = fmt::format("{}{}.png", framePrefix, index);
        if (hasImage(frameName)) _glyphs[index] = pictures().frame(frameName);
    }
    _isPlain = !dollar;
    _reserved.reset();
}

void BasePayoutMoney::setSheet(std::string_view name, bool dollar) {
    setOptions(fmt::format("res/BMFont/{}.plist", name), fmt::format("{}_", name), dollar);
}

void BasePayoutMoney::setMaxWidth(float width) {
    _maxWidth = width;
}

void BasePayoutMoney::setNumber(Chips amount) {
    _currentValue = amount;
    showText(moneyString(amount, !_isPlain), reservedWidth());
}

float BasePayoutMoney::reservedWidth() {
    const Chips reached = reach();
    // A count asks at each step, but the text is measured only when the amount reached has changed
    // or `setOptions` has dropped the width, which depends on the glyphs and the dollar sign.
    if (!_reserved || _reserved->amount != reached) _reserved = {reached, widestWidth(moneyString(reached, !_isPlain))};
    return _reserved->width;
}

void BasePayoutMoney::setBasicNumber(Chips number) {
    _currentValue = number;
    showText(Std::to_string(number));
}

void BasePayoutMoney::setFloatNumber(float price) {
    // The price isn't kept in `_currentValue`, so a later `increase` still starts from the last
    // whole amount.
    showText((_isPlain ? "" : "$") + moneyString(price));
}

void BasePayoutMoney::showCount(CountMoment moment) {
    // `advance` stands before `playsCountSound`, so that a silent figure moves the shared beat
    // too.
    if (moment == CountMoment::Step && director().service<CoinBeat>().advance() && playsCountSound) {
        playEffect(sounds::kCoin);
    }
    setNumber(_currentValue);
}

// The glyphs of the last text are used again, so that a figure that counts or is written again allocates nothing.
void BasePayoutMoney::showText(std::string text, std::optional<float> reservedWidth) {
    if (!_digitsNode || text != _text) layGlyphs(std::move(text));
    // Sized for the widest that the figure becomes, never for less than it shows.
    const Size size = _digitsNode->contentSize();
    const float widest = std::max(reservedWidth ? *reservedWidth : widestWidth(_text), size.width);
    // With a limit of 200 and a widest of 250 the scale is 0.8, and a row now 240 wide takes up
    // 192. The scale never exceeds 1, so a narrow figure isn't enlarged.
    const float fit = _maxWidth > 0 && widest > _maxWidth ? _maxWidth / widest : 1.0f;
    _digitsNode->setScale(fit);
    setContentSize({size.width * fit, size.height * fit});
}

void BasePayoutMoney::layGlyphs(std::string text) {
    _text = std::move(text);
    if (!_digitsNode) {
        _digitsNode = create<Node>();
        _digitsNode->setCascade(true);
        addChild(_digitsNode);
    }

    Size size;
    std::size_t shown = 0;
    for (const char character : _text) {
        const std::size_t index = kCharacters.find(character);
        if (index == kCharacters.npos) continue;
        if (!_glyphs[index]) logging::warn("The figure \"{}\" has no glyph for '{}'", name(), character);

        auto* glyph = shown < _digitsNode->children().size()
                          ? static_cast<Sprite*>(_digitsNode->children()[shown].get())
                          : _digitsNode->addChild(create<Sprite>());
        ++shown;
        glyph->setFrame(_glyphs[index]);
        glyph->setAnchor(kAnchorCorner);
        glyph->setPositionX(size.width);
        size = {size.width + glyph->contentSize().width, std::max(size.height, glyph->contentSize().height)};
    }
    // Going from "1,000" to "999" leaves two sprites over, which are taken off the end.
    while (_digitsNode->children().size() > shown)
        _digitsNode->children().back()->removeFromParent();
    _digitsNode->setContentSize(size);
}

// If the widest digit is 20 and the comma 8, "1,000" measures 4 * 20 + 8 = 88. A character without
// a glyph adds nothing.
float BasePayoutMoney::widestWidth(std::string_view text) const {
    float digit = 0;
    for (std::size_t index = 0; index < 10; ++index)
        digit = std::max(digit, _glyphs[index] ? _glyphs[index].size().width : 0.0f);
    float width = 0;
    for (const char character : text) {
        const std::size_t index = kCharacters.find(character);
        if (index == kCharacters.npos || !_glyphs[index]) continue;
        width += index < 10 ? digit : _glyphs[index].size().width;
    }
    return width;
}

void showWithin(BasePayoutMoney& figure, Chips amount, float scale, float width) {
    // The limit is in the figure's own units: 300 at a scale of 1.5 becomes 200. It goes first
    // because `setNumber` applies it, and `scale` must not be 0.
    figure.setMaxWidth(width / scale);
    figure.setNumber(amount);
}

}  // namespace vorpa
