#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Core/Text.h"
#include "Classes/Widgets/CountingFigure.h"
#include "Engine/Graphics/SpriteFrame.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

/// An amount drawn with a sprite for each character. The frames of its sheet are named by a prefix, a number and
/// ".png": 0 to 9 are the digits, 10 the comma, 11 the dollar sign, 12 the point and 13 the minus sign. Its size is
/// that of the figure.
class BasePayoutMoney : public Node, public CountingFigure {
public:
    BasePayoutMoney() : CountingFigure(static_cast<Node&>(*this)) {}

    static Ref<BasePayoutMoney> createWithOptions(std::string_view sheetFile, std::string_view framePrefix,
                                                  bool dollar = true);

    /// Chooses the glyphs for whatever is drawn next.
    void setOptions(std::string_view sheetFile, std::string_view framePrefix, bool dollar = true);
    /// The same for a shared sheet, "res/BMFont/<name>.plist", whose frames are named "<name>_0.png" and on.
    void setSheet(std::string_view name, bool dollar = true);

    /// "$1,000". None of the three ends a running count: `stopCounting` does.
    void setNumber(Chips amount);
    /// "1000"
    void setBasicNumber(Chips number);
    /// "$4.50"
    void setFloatNumber(float price);

    /// What the figure reads.
    const std::string& text() const { return _text; }

    /// The widest that the figure is drawn, in its own units, from the next amount on; 0 for no limit. Within it the
    /// figure is sized for the amount that it counts to, with the widest digit in each place, so that it fits from a
    /// count's first frame to its last at one size.
    void setMaxWidth(float width);

    bool playsCountSound = false;

private:
    void showCount(CountMoment moment) override;
    /// Shows `text`, sized for a text as wide as `reservedWidth` (the text itself without one).
    void showText(std::string text, std::optional<float> reservedWidth = {});
    /// How wide the amount counted to is drawn, worked out once for each such amount.
    float reservedWidth();
    void layGlyphs(std::string text);
    /// How wide `text` is drawn with the widest digit in place of each digit.
    float widestWidth(std::string_view text) const;

    std::array<SpriteFrame, 14> _glyphs;
    float _maxWidth = 0;
    bool _isPlain = false;
    std::string _text;
    Ref<Node> _digitsNode;
    struct Reserved {
        Chips amount;
        float width;
    };
    std::optional<Reserved> _reserved;
};

/// Shows `amount` so that the figure, at `scale` of its own, is no wider than `width`, and stays so while it counts.
void showWithin(BasePayoutMoney& figure, Chips amount, float scale, float width);

}  // namespace vorpa
