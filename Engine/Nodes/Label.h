#pragma once

#include <optional>

#include "Engine/Scene/Node.h"

namespace vorpa {

class Font;
class TextBlock;

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

/// UTF-8 text in a TrueType or a bitmap font, anchored at its centre. Without a box it is as large as its text.
class Label : public Node {
public:
    static constexpr std::string_view kDefaultFont = "res/fonts/title.ttf";
    static constexpr float kDefaultFontSize = 24;

    Label();
    explicit Label(std::string_view text, float fontSize = kDefaultFontSize);
    ~Label() override;

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    /// A ".ttf" or ".fnt" file.
    void setFont(std::string_view path);
    float fontSize() const { return _fontSize.value_or(kDefaultFontSize); }
    /// A bitmap font has the size it was drawn in until this is called.
    void setFontSize(float size);
    /// Both are centred at first.
    void setAlign(Align align) { _align = align; }
    void setVerticalAlign(VerticalAlign align) { _verticalAlign = align; }
    /// For TrueType fonts; a bitmap font brings its own.
    void setOutline(float width, Color color);
    /// Shrinks text that is wider; 0 for no limit.
    void setMaxWidth(float width);
    /// Wraps the text in the box, and shrinks it if it must. A height of 0 grows with the text.
    void setBox(Size box);
    void setContentSize(Size size) override { setBox(size); }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    void restyle();
    void layOut();
    void shrinkToFit();
    /// How many times too large the text is; 1 or less when it fits.
    float excess() const;

    std::string _text;
    std::string _fontPath{kDefaultFont};
    std::optional<float> _fontSize;
    Align _align = Align::Center;
    VerticalAlign _verticalAlign = VerticalAlign::Center;
    int _outlineWidth = 0;
    Color _outlineColor = kBlack;
    float _maxWidth = 0;
    Size _box;
    std::shared_ptr<Font> _font;  ///< null until there is text to show
    std::unique_ptr<TextBlock> _block;
};

}  // namespace vorpa
