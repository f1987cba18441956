/*
 * Places the label of the free spin count, registers it as `_spinCount` before the base class's
 * own loading step runs, and animates it. The number is read back from the label's text, so text
 * and count cannot drift apart.
 */
#include "Classes/Games/ViridiReDazovir/ViridiReDazovirBonusIndicator.h"

#include <charconv>

namespace vorpa {
namespace {

constexpr Vec2 kCountAt{-85, 0};

}  // namespace

void ViridiReDazovirBonusIndicator::onNodeLoaded() {
    const Ref<BaseBMLabel> count =
        BaseBMLabel::createWithOptions("5", "ViridiReDazovir/font/font_df_freespin.fnt", false);
    count->setAnchor(kAnchorCenter);
    count->setPosition(kCountAt);
    count->setScale(kCountScale);
    _count = addChild(count);
    onAssignMemberVariable(this, "_spinCount", count.get());
    BaseBonusIndicator::onNodeLoaded();
}

int ViridiReDazovirBonusIndicator::shownCount() const {
    const std::string_view text = _count->text();
    // Stays 0 when the text does not start with a number, since from_chars then leaves it
    // untouched.
    int count = 0;
    std::from_chars(text.data(), text.data() + text.size(), count);
    return count;
}

void ViridiReDazovirBonusIndicator::countUp(int from, int count, Seconds time) {
    _count->increaseTo(count, from, time);
}

void ViridiReDazovirBonusIndicator::swellCount() {
    _count->run(act::sequence({act::scaleTo(kSwellTime, kSwollenScale), act::scaleTo(kSwellTime, kCountScale)}));
}

}  // namespace vorpa
