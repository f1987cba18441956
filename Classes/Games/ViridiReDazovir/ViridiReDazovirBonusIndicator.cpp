#include "Classes/Games/ViridiReDazovir/ViridiReDazovirBonusIndicator.h"

#include "Classes/Widgets/BaseBMLabel.h"

namespace vorpa {
namespace {

constexpr Vec2 kCountAt{-85, 0};
constexpr float kCountScale = 1.25;

}  // namespace

void ViridiReDazovirBonusIndicator::onNodeLoaded() {
    const Ref<BaseBMLabel> count = BaseBMLabel::createWithOptions("5", "ViridiReDazovir/font/font_df_freespin.fnt");
    count->setAnchor(kAnchorCenter);
    count->setPosition(kCountAt);
    count->setScale(kCountScale);
    addChild(count);
    onAssignMemberVariable(this, "_spinCount", count.get());
    BaseBonusIndicator::onNodeLoaded();
}

}  // namespace vorpa
