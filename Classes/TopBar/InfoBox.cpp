#include "Classes/TopBar/InfoBox.h"

#include "Classes/Widgets/BasePayoutMoney.h"
#include "Classes/Widgets/PopActions.h"

namespace vorpa::infoBox {
namespace {

constexpr Seconds kHoldTime = 5;

}  // namespace

void toggle(Node& box) {
    box.stopAllActions();
    if (box.isVisible()) return box.run(act::sequence({act::popOut(), act::hide()}));
    box.setScale(0);
    box.setVisible(true);
    box.run(act::popInAndOut(kHoldTime));
}

void giveWay(const Ref<Node>& box, Node& opened) {
    if (!box || !box->isVisible()) return;
    box->setZOrder(0);
    opened.setZOrder(1);
    toggle(*box);
}

void dressFigure(const Ref<BasePayoutMoney>& figure, float scale) {
    if (!figure) return;
    figure->setSheet("info_box_num", false);
    figure->setScale(scale);
}

}  // namespace vorpa::infoBox
