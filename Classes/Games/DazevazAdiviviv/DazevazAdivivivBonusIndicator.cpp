#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivBonusIndicator.h"

namespace vorpa {
namespace {

/// By its lower left corner, further left for two figures so that they stay left of the caption.
constexpr Vec2 kCountAt{-90, 0};
constexpr Vec2 kTwoFiguresAt{-120, 0};
constexpr int kTwoFigures = 10;

}  // namespace

void DazevazAdivivivBonusIndicator::onNodeLoaded() {
    _count = addChild(BaseBMLabel::createWithOptions("0", "DazevazAdiviviv/font/vamp_freespin_font.fnt", false), 1);
    _count->setAnchor({0, 0});
    _count->setPosition(kCountAt);
    BaseBonusIndicator::onNodeLoaded();
}

/// The colour to come back to is the one of the moment, so a count that comes during a fade ends darker.
void DazevazAdivivivBonusIndicator::setSpinCount(int count) {
    BaseBMLabel& label = *_count;
    label.run(act::sequence({
        act::tintTo(kFadeTime, kBlack),
        act::call([&label, count] {
            label.increaseTo(count, count, 0);
            label.setPosition(count >= kTwoFigures ? kTwoFiguresAt : kCountAt);
        }),
        act::tintTo(kFadeTime, label.color()),
    }));
}

}  // namespace vorpa
