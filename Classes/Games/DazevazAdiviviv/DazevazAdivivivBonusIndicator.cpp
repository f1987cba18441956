#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivBonusIndicator.h"

#include "Classes/Widgets/BaseBMLabel.h"

namespace vorpa {
namespace {

/// Over the caption.
constexpr Vec2 kCountAt{84, 466};

}  // namespace

void DazevazAdivivivBonusIndicator::onNodeLoaded() {
    const Ref<BaseBMLabel> count = BaseBMLabel::createWithOptions("0", "DazevazAdiviviv/font/vamp_freespin_font.fnt");
    count->setAnchor(kAnchorCenter);
    count->setPosition(kCountAt);
    addChild(count);
    onAssignMemberVariable(this, "_spinCount", count.get());
    BaseBonusIndicator::onNodeLoaded();
}

}  // namespace vorpa
