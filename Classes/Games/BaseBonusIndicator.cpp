/*
 * Shows a count and its matching caption on nodes that the layout binds by name.
 */
#include "Classes/Games/BaseBonusIndicator.h"

#include <fmt/core.h>

#include "Engine/Layout/Binders.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

void BaseBonusIndicator::showCount(int count) {
    setSpinCount(count);
    // Both calls are virtual, so a subclass can change the figure or the rule for the caption
    // separately.
    isSingular(count) ? setSpinLeftText() : setSpinsLeftText();
}

void BaseBonusIndicator::setSpinCount(int count) {
    // The bound node's type decides, not the prefix. With prefix "n", a count of 3 shows "n3.png";
    // an unbound node shows nothing.
    if (auto* label = dynamic_cast<Label*>(_spinCount.get())) {
        label->setText(std::to_string(count));
    } else if (auto* sprite = dynamic_cast<Sprite*>(_spinCount.get())) {
        sprite->setImage(fmt::format("{}{}.png", _spinCountImagePrefix, count));
    }
}

bool BaseBonusIndicator::onAssignMemberVariable(Node*, std::string_view name, Node* node) {
    MemberBinder member{name, node};
    return member("_spinCount", _spinCount)("_spinLeftText", _spinLeftText)("_spinsLeftText", _spinsLeftText);
}

void BaseBonusIndicator::onNodeLoaded() {
    // The plural stands until the first showCount().
    setSpinsLeftText();
    prepare();
}

void BaseBonusIndicator::showCaption(bool singular) {
    if (_spinLeftText) _spinLeftText->setVisible(singular);
    if (_spinsLeftText) _spinsLeftText->setVisible(!singular);
}

}  // namespace vorpa
