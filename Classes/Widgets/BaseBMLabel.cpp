/*
 * Shows a text in a bitmap font, and keeps a digits-only text as the value that `showCount`
 * formats again as a count goes on.
 */
#include "Classes/Widgets/BaseBMLabel.h"

#include "Classes/Core/ServerValue.h"

namespace vorpa {

Ref<BaseBMLabel> BaseBMLabel::createWithOptions(std::string_view text, std::string_view fontFile, bool dollar) {
    auto label = create<BaseBMLabel>();
    label->setOptions(text, fontFile, dollar);
    return label;
}

bool BaseBMLabel::isNumber(std::string_view text) {
    return text.find_first_not_of("0123456789") == text.npos;
}

void BaseBMLabel::setOptions(std::string_view text, std::string_view fontFile, bool dollar) {
    setFont(fontFile);
    _isPlain = !dollar;
    // A text such as "-5" or "1,000" is no number here and leaves `_currentValue` as it was.
    if (!isNumber(text)) return setText(text);

    _currentValue = ServerValue::ofText(text).toChips();
    setText(moneyString(_currentValue));
}

void BaseBMLabel::showCount(CountMoment moment) {
    setText(moneyString(_currentValue, !_isPlain && moment == CountMoment::Step));
}

}  // namespace vorpa
