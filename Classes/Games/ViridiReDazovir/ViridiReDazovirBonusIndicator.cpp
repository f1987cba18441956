#include "Classes/Games/ViridiReDazovir/ViridiReDazovirBonusIndicator.h"

#include "Classes/Widgets/BaseBMLabel.h"

namespace vorpa {
namespace {

constexpr Vec2 kCountAt{-85, 0};

}  // namespace

void ViridiReDazovirBonusIndicator::onNodeLoaded() {
    const Ref<BaseBMLabel> count = BaseBMLabel::createWithOptions("5", "ViridiReDazovir/font/font_df_freespin.fnt");
    count->setAnchor(kAnchorCenter);
    count->setPosition(kCountAt);
    count->setScale(kCountScale);
    _count = addChild(count);
    onAssignMemberVariable(this, "_spinCount", count.get());
    BaseBonusIndicator::onNodeLoaded();
}

void ViridiReDazovirBonusIndicator::swellCount() {
    _count->run(act::sequence({act::scaleTo(kSwellTime, kSwollenScale), act::scaleTo(kSwellTime, kCountScale)}));
}

}  // namespace vorpa
